#include "loan/schedules.h"

#include <algorithm>
#include <cmath>

#include "loan/checked_math.h"
#include "text/nearest_integer.h"

namespace vantrel {

namespace {

// One store of a computed single: an overflow skips just this store.
void StoreStep(ErrorHandling& errors, float& target, Extended value) {
  RunStep(errors, [&] { target = StoreSingle(value); });
}

// A loop never runs past the last table row, whatever the counts say.
int LastMonth(int16_t count) {
  return std::min<int>(count, kMaxMonths);
}

// Locals of ComputeSchedules; like every local of a routine they start at 0 on each call.
struct MonthValues {
  float interest = 0;
  float principal = 0;
};

// The first steps of every month: the interest on the balance, stored in the month's entry and
// added to the total, then the principal that the rest of the payment repays.
void ChargeMonth(ErrorHandling& errors, const LoanInput& input, AmortizationSchedule& schedule,
                 int m, float balance, MonthValues& month) {
  StoreStep(errors, month.interest, Extended(balance) * input.monthly_rate);
  schedule.month_interest[m] = month.interest;
  StoreStep(errors, schedule.interest_total, Extended(schedule.interest_total) + month.interest);
  StoreStep(errors, month.principal, Extended(input.payment) - month.interest);
}

void ComputeSchedule1(LoanState& loan, ErrorHandling& errors, MonthValues& month) {
  const LoanInput& input = loan.input;
  AmortizationSchedule& schedule = loan.schedule1;
  float& balance = loan.running_balance;
  balance = input.balance;
  int i = 1;
  for (; i <= LastMonth(input.terms); ++i) {
    ChargeMonth(errors, input, schedule, i, balance, month);
    schedule.month_principal[i] = month.principal;
    StoreStep(errors, schedule.principal_total,
              Extended(schedule.principal_total) + month.principal);
    StoreStep(errors, balance, Extended(balance) - month.principal);
    schedule.month_balance[i] = balance;
  }
  loan.schedule1_end = static_cast<int16_t>(i);
}

int16_t PaymentBound(int16_t terms, int16_t principals) {
  if (principals == 0) return terms;
  // One principal doubles each payment; from two upward the divisor is not principals + 1.
  const Extended divisor = principals == 1 ? 2 : principals;
  return NearestInteger(terms / divisor);
}

void ComputeMonthlyAmountMode(LoanState& loan, ErrorHandling& errors, MonthValues& month) {
  LoanInput& input = loan.input;
  AmortizationSchedule& schedule = loan.schedule2;
  float& balance = loan.running_balance;
  StoreStep(errors, input.payment, Extended(input.payment) + input.monthly_amount);
  int m = 1;
  for (; m <= LastMonth(input.terms); ++m) {
    ChargeMonth(errors, input, schedule, m, balance, month);
    // The table keeps the uncapped principal; the total and the balance take the capped one.
    schedule.month_principal[m] = month.principal;
    if (month.principal > balance) month.principal = balance;
    StoreStep(errors, schedule.principal_total,
              Extended(schedule.principal_total) + month.principal);
    StoreStep(errors, balance, Extended(balance) - month.principal);
    schedule.month_balance[m] = balance;
    if (!(std::fabs(balance) > 0)) {
      loan.schedule2_length = static_cast<int16_t>(m);
      break;
    }
  }
  loan.schedule2_end = static_cast<int16_t>(m);
}

// Each payment is one ordinary month plus Principals months whose principal is paid ahead and
// whose interest is never charged.
void ComputePrincipalsMode(LoanState& loan, ErrorHandling& errors, MonthValues& month) {
  const LoanInput& input = loan.input;
  AmortizationSchedule& schedule = loan.schedule2;
  float& balance = loan.running_balance;
  float interest_ahead = 0;
  float principal_ahead = 0;
  int m = 1;
  for (; m <= LastMonth(loan.principals_payment_bound); ++m) {
    ChargeMonth(errors, input, schedule, m, balance, month);
    if (month.principal > balance) loan.paid_off_flag = true;
    schedule.month_principal[m] = month.principal;
    StoreStep(errors, balance, Extended(balance) - month.principal);
    schedule.month_balance[m] = balance;
    // The flag is only looked at after a prepaid month, so a payoff by the ordinary month still
    // prepays one more.
    for (int k = 1; k <= input.principals; ++k) {
      StoreStep(errors, interest_ahead, Extended(balance) * input.monthly_rate);
      StoreStep(errors, principal_ahead, Extended(input.payment) - interest_ahead);
      if (principal_ahead > balance) loan.paid_off_flag = true;
      StoreStep(errors, schedule.month_principal[m],
                Extended(schedule.month_principal[m]) + principal_ahead);
      StoreStep(errors, balance, Extended(balance) - principal_ahead);
      schedule.month_balance[m] = balance;
      if (loan.paid_off_flag) break;
    }
    StoreStep(errors, schedule.principal_total,
              Extended(schedule.month_principal[m]) + schedule.principal_total);
    if (loan.paid_off_flag) break;
  }
  loan.schedule2_end = static_cast<int16_t>(m);
  // A bound below 1 makes no payment: the length never counts below 0 or past the tables.
  const int length = std::min<int>(loan.principals_payment_bound, m);
  loan.schedule2_length = static_cast<int16_t>(std::clamp(length, 0, kMaxMonths));
}

}  // namespace

void ComputeSchedules(LoanState& loan, ErrorHandling& errors) {
  MonthValues month;
  ComputeSchedule1(loan, errors, month);
  RunStep(errors, [&] {
    loan.principals_payment_bound = PaymentBound(loan.input.terms, loan.input.principals);
  });
  loan.running_balance = loan.input.balance;
  if (loan.input.monthly_amount > 0) {
    ComputeMonthlyAmountMode(loan, errors, month);
  } else {
    ComputePrincipalsMode(loan, errors, month);
  }
}

}  // namespace vantrel
