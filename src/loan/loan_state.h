#pragma once
// The loan subsystem's program-wide values: the loan record, both schedules and their counters,
// and the output values of the solvers and of the cents rounding.
#include <array>
#include <cstdint>

namespace vantrel {

inline constexpr int kMaxMonths = 360;

struct LoanInput {
  float Balance = 0;
  float Apr = 0;
  float AprShown = 0;
  float MonthlyRate = 0;
  float Payment = 0;
  float MonthlyAmount = 0;
  int16_t Terms = 0;
  int16_t Principals = 0;
};

struct AmortizationSchedule {
  std::array<float, kMaxMonths + 1> MonthInterest{};
  std::array<float, kMaxMonths + 1> MonthPrincipal{};
  std::array<float, kMaxMonths + 1> MonthBalance{};
  float InterestTotal = 0;
  float PrincipalTotal = 0;
};

// The fields whose typed text is rounded to cents; each keeps its own output value.
enum class CentsField { Balance, Apr, Payment, MonthlyAmount };

// Output values that keep their last value between calls and across cycles.
struct LoanOutputs {
  float paymentCount = 0;        // SolvePaymentCount
  float rate = 0;                // SolveRate (the Apr)
  float presentValue = 0;        // SolvePresentValue
  std::array<float, 4> cents{};  // RoundToCents, by CentsField
};

struct LoanState {
  LoanInput input;
  AmortizationSchedule Schedule1;
  AmortizationSchedule Schedule2;
  float runningBalance = 0;
  int16_t Schedule1End = 0;
  int16_t Schedule2End = 0;
  int16_t Schedule2Length = 0;
  int16_t PrincipalsPaymentBound = 0;
  int16_t PaidOffFlag = 0;
  LoanOutputs outputs;
};

// The reset at the start of every cycle: everything but AprShown, Schedule1End and the outputs.
void ResetLoanState(LoanState& loan);

}  // namespace vantrel
