#pragma once
// The loan subsystem's program-wide values: the loan record, both schedules and their counters,
// and the output values of the solvers and of the cents rounding.
#include <array>
#include <cstdint>

namespace vantrel {

inline constexpr int kMaxMonths = 360;

struct LoanInput {
  float balance = 0;
  float apr = 0;
  float apr_shown = 0;
  float monthly_rate = 0;
  float payment = 0;
  float monthly_amount = 0;
  int16_t terms = 0;
  int16_t principals = 0;
};

struct AmortizationSchedule {
  std::array<float, kMaxMonths + 1> month_interest{};
  std::array<float, kMaxMonths + 1> month_principal{};
  std::array<float, kMaxMonths + 1> month_balance{};
  float interest_total = 0;
  float principal_total = 0;
};

// The fields whose typed text is rounded to cents; each keeps its own output value.
enum class CentsField { Balance, Apr, Payment, MonthlyAmount };

// Output values that keep their last value between calls and across cycles.
struct LoanOutputs {
  float payment_count = 0;       // SolvePaymentCount
  float rate = 0;                // SolveRate (the Apr)
  float present_value = 0;       // SolvePresentValue
  std::array<float, 4> cents{};  // RoundToCents, by CentsField
};

struct LoanState {
  LoanInput input;
  AmortizationSchedule schedule1;
  AmortizationSchedule schedule2;
  float running_balance = 0;
  int16_t schedule1_end = 0;
  int16_t schedule2_end = 0;
  int16_t schedule2_length = 0;
  int16_t principals_payment_bound = 0;
  bool paid_off_flag = false;
  LoanOutputs outputs;
};

// The reset at the start of every cycle: everything but AprShown, Schedule1End and the outputs.
void ResetLoanState(LoanState& loan);

}  // namespace vantrel
