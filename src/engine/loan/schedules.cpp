#include "loan/schedules.h"

#include <algorithm>
#include <cmath>

#include "loan/checked_math.h"
#include "text/nearest_integer.h"

namespace vantrel {

namespace {

// A loop never runs past the last table row, whatever the counts say.
int LastMonth(int16_t count) {
  return std::min<int>(count, kMaxMonths);
}

// Locals of ComputeSchedules; like every local of a routine they start at 0 on each call.
struct MonthValues {
  float interest = 0;
  float principal = 0;
};

// Each store a step of its own: an overflow goes to the active handler and skips just that store.
struct SteppedStores {
  ErrorHandling& errors;
  void Store(float& target, Extended value) { StoreStep(errors, target, value); }
  template <class Step>
  void Run(Step&& step) {
    RunStep(errors, step);
  }
};

// Stores without the steps, for the first run: a value beyond the single range, or a fault of the
// other step, is only noted. The loops then have no call that values must be kept across.
struct NotedStores {
  bool faulted = false;
  void Store(float& target, Extended value) {
    const float single = static_cast<float>(value);
    faulted |= !std::isfinite(single);
    target = single;
  }
  template <class Step>
  void Run(Step&& step) {
    try {
      step();
    } catch (const Fault&) {
      faulted = true;
    }
  }
};

// The first steps of every month: the interest on the balance, stored in the month's entry and
// added to the total, then the principal that the rest of the payment repays.
template <class Stores>
void ChargeMonth(Stores& stores, const LoanInput& input, AmortizationSchedule& schedule, int m,
                 float balance, MonthValues& month) {
  stores.Store(month.interest, Extended(balance) * input.monthly_rate);
  schedule.month_interest[m] = month.interest;
  stores.Store(schedule.interest_total, Extended(schedule.interest_total) + month.interest);
  stores.Store(month.principal, Extended(input.payment) - month.interest);
}

template <class Stores>
void ComputeSchedule1(LoanState& loan, Stores& stores, MonthValues& month) {
  const LoanInput& input = loan.input;
  AmortizationSchedule& schedule = loan.schedule1;
  // The loops keep the running balance in a local, which the state's copy follows at each store:
  // a store to a table could be one to it, as far as the compiler knows.
  float balance = input.balance;
  loan.running_balance = balance;
  int i = 1;
  for (; i <= LastMonth(input.terms); ++i) {
    ChargeMonth(stores, input, schedule, i, balance, month);
    schedule.month_principal[i] = month.principal;
    stores.Store(schedule.principal_total, Extended(schedule.principal_total) + month.principal);
    stores.Store(balance, Extended(balance) - month.principal);
    loan.running_balance = balance;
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

template <class Stores>
void ComputeMonthlyAmountMode(LoanState& loan, Stores& stores, MonthValues& month) {
  LoanInput& input = loan.input;
  AmortizationSchedule& schedule = loan.schedule2;
  float balance = loan.running_balance;
  stores.Store(input.payment, Extended(input.payment) + input.monthly_amount);
  int m = 1;
  for (; m <= LastMonth(input.terms); ++m) {
    ChargeMonth(stores, input, schedule, m, balance, month);
    // The table keeps the uncapped principal; the total and the balance take the capped one.
    schedule.month_principal[m] = month.principal;
    if (month.principal > balance) month.principal = balance;
    stores.Store(schedule.principal_total, Extended(schedule.principal_total) + month.principal);
    stores.Store(balance, Extended(balance) - month.principal);
    loan.running_balance = balance;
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
template <class Stores>
void ComputePrincipalsMode(LoanState& loan, Stores& stores, MonthValues& month) {
  const LoanInput& input = loan.input;
  AmortizationSchedule& schedule = loan.schedule2;
  float balance = loan.running_balance;
  float interest_ahead = 0;
  float principal_ahead = 0;
  int m = 1;
  for (; m <= LastMonth(loan.principals_payment_bound); ++m) {
    ChargeMonth(stores, input, schedule, m, balance, month);
    if (month.principal > balance) loan.paid_off_flag = true;
    schedule.month_principal[m] = month.principal;
    stores.Store(balance, Extended(balance) - month.principal);
    loan.running_balance = balance;
    schedule.month_balance[m] = balance;
    // The flag is only looked at after a prepaid month, so a payoff by the ordinary month still
    // prepays one more.
    for (int k = 1; k <= input.principals; ++k) {
      stores.Store(interest_ahead, Extended(balance) * input.monthly_rate);
      stores.Store(principal_ahead, Extended(input.payment) - interest_ahead);
      if (principal_ahead > balance) loan.paid_off_flag = true;
      stores.Store(schedule.month_principal[m],
                   Extended(schedule.month_principal[m]) + principal_ahead);
      stores.Store(balance, Extended(balance) - principal_ahead);
      loan.running_balance = balance;
      schedule.month_balance[m] = balance;
      if (loan.paid_off_flag) break;
    }
    stores.Store(schedule.principal_total,
                 Extended(schedule.month_principal[m]) + schedule.principal_total);
    if (loan.paid_off_flag) break;
  }
  loan.schedule2_end = static_cast<int16_t>(m);
  // A bound below 1 makes no payment: the length never counts below 0 or past the tables.
  const int length = std::min<int>(loan.principals_payment_bound, m);
  loan.schedule2_length = static_cast<int16_t>(std::clamp(length, 0, kMaxMonths));
}

template <class Stores>
void RunSchedules(LoanState& loan, Stores& stores) {
  MonthValues month;
  ComputeSchedule1(loan, stores, month);
  stores.Run([&] {
    loan.principals_payment_bound = PaymentBound(loan.input.terms, loan.input.principals);
  });
  loan.running_balance = loan.input.balance;
  if (loan.input.monthly_amount > 0) {
    ComputeMonthlyAmountMode(loan, stores, month);
  } else {
    ComputePrincipalsMode(loan, stores, month);
  }
}

}  // namespace

// Nearly every loan stays far inside the single range, and where nothing faults a store's step
// is the store: the schedules run once with the faults only noted. A loan where something
// faulted is computed again from the state it started from, each store a step of its own, and
// that run is the one that counts, with every fault handled where it happens.
void ComputeSchedules(LoanState& loan, ErrorHandling& errors) {
  const LoanState entered = loan;
  if (!ComputeUnfaultedSchedules(loan)) [[unlikely]] {
    loan = entered;
    SteppedStores stepped{errors};
    RunSchedules(loan, stepped);
  }
}

bool ComputeUnfaultedSchedules(LoanState& loan) {
  NotedStores noted;
  RunSchedules(loan, noted);
  return !noted.faulted;
}

}  // namespace vantrel
