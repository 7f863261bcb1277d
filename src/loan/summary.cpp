/*
 * Works out the counts and sums shown for a loan from its two schedules, leaving the loan
 * unchanged. The sums take the totals the schedules already hold and add at most one table row,
 * picked by LastRow1 or LastRow2, so the schedules must be computed first. The arithmetic runs in
 * Extended and is stored as a single once, at the end.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "loan/checked_math.h"
#include "loan/schedules.h"
#include "platform/fault.h"

namespace vantrel {

namespace {

// A counter used as a table index: a count below 0 counts as 0, and none reaches past the tables.
std::size_t Row(int counter) {
  return static_cast<std::size_t>(std::clamp(counter, 0, kMaxMonths));
}

std::size_t LastRow1(const LoanState& loan) {
  // Schedule1End lies one past the last row: 361 gives row 360, while 0 gives -1, which Row turns
  // into row 0.
  return Row(loan.Schedule1End - 1);
}
std::size_t LastRow2(const LoanState& loan) {
  return Row(loan.Schedule2Length);
}

// The balance left after the last row is folded into the principal.
float PrincipalPaid(const AmortizationSchedule& s, std::size_t last) {
  return StoreSingle(Extended(s.MonthBalance[last]) + s.PrincipalTotal);
}

float TotalPaid(const AmortizationSchedule& s, std::size_t last) {
  return StoreSingle(Extended(s.InterestTotal) + s.PrincipalTotal + s.MonthBalance[last]);
}

}  // namespace

int16_t Payments1(const LoanState& loan) {
  return loan.input.Terms;
}

int16_t Payments2(const LoanState& loan) {
  return static_cast<int16_t>(LastRow2(loan));
}

float InterestPaid1(const LoanState& loan) {
  return StoreSingle(loan.Schedule1.InterestTotal);
}

float PrincipalPaid1(const LoanState& loan) {
  return PrincipalPaid(loan.Schedule1, LastRow1(loan));
}

float TotalPaid1(const LoanState& loan) {
  return TotalPaid(loan.Schedule1, LastRow1(loan));
}

float InterestPaid2(const LoanState& loan) {
  return StoreSingle(loan.Schedule2.InterestTotal);
}

float PrincipalPaid2(const LoanState& loan) {
  return PrincipalPaid(loan.Schedule2, LastRow2(loan));
}

float TotalPaid2(const LoanState& loan) {
  return TotalPaid(loan.Schedule2, LastRow2(loan));
}

float InterestSaved(const LoanState& loan) {
  return StoreSingle(Extended(loan.Schedule1.InterestTotal) - loan.Schedule2.InterestTotal);
}

float LastPayment(const LoanState& loan) {
  const AmortizationSchedule& s = loan.Schedule2;
  const std::size_t n = LastRow2(loan);
  // The row's full principal and the balance after it both count, so this can differ from the
  // payment that settles the loan.
  return StoreSingle(Extended(s.MonthInterest[n]) + s.MonthPrincipal[n] + s.MonthBalance[n]);
}

float RegularPayment(const LoanState& loan) {
  // Payment already includes the monthly amount: 1100 stored with 100 extra gives 1000.
  return StoreSingle(Extended(loan.input.Payment) - loan.input.MonthlyAmount);
}

int16_t PrincipalCount(const LoanInput& input) {
  // 32767 + 1 would not fit the 16-bit result, so the fault comes before the cast.
  if (input.Principals == INT16_MAX) RaiseFault(kFaultOverflow);
  return static_cast<int16_t>(input.Principals + 1);
}

}  // namespace vantrel
