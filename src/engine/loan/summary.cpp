/*
 * Derives the summary's figures from the two finished schedules and the loan's input, changing
 * neither. Figures that need a table row find their schedule's last one through Row, add up in
 * Extended and are narrowed once, by StoreSingle, at the end. The mode functions at the bottom
 * look at the input alone.
 */
#include "loan/summary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/fault.h"
#include "loan/checked_math.h"

namespace vantrel {

namespace {

// A counter used as a table index: a count below 0 counts as 0, and none reaches past the tables.
std::size_t Row(int counter) {
  return static_cast<std::size_t>(std::clamp(counter, 0, kMaxMonths));
}

// schedule1_end is one past the last row: an end of 361 gives row 360, and an end of 0 or 1 gives
// row 0.
std::size_t LastRow1(const LoanState& loan) {
  return Row(loan.schedule1_end - 1);
}
std::size_t LastRow2(const LoanState& loan) {
  return Row(loan.schedule2_length);
}

// The balance left after the last row is folded into the principal.
float PrincipalPaid(const AmortizationSchedule& s, std::size_t last) {
  return StoreSingle(Extended(s.month_balance[last]) + s.principal_total);
}

float TotalPaid(const AmortizationSchedule& s, std::size_t last) {
  return StoreSingle(Extended(s.interest_total) + s.principal_total + s.month_balance[last]);
}

}  // namespace

int16_t Payments1(const LoanState& loan) {
  return loan.input.terms;
}

// Row keeps the count between 0 and kMaxMonths, so narrowing it to 16 bits loses nothing.
int16_t Payments2(const LoanState& loan) {
  return static_cast<int16_t>(LastRow2(loan));
}

float InterestPaid1(const LoanState& loan) {
  return StoreSingle(loan.schedule1.interest_total);
}

float PrincipalPaid1(const LoanState& loan) {
  return PrincipalPaid(loan.schedule1, LastRow1(loan));
}

float TotalPaid1(const LoanState& loan) {
  return TotalPaid(loan.schedule1, LastRow1(loan));
}

float InterestPaid2(const LoanState& loan) {
  return StoreSingle(loan.schedule2.interest_total);
}

float PrincipalPaid2(const LoanState& loan) {
  return PrincipalPaid(loan.schedule2, LastRow2(loan));
}

float TotalPaid2(const LoanState& loan) {
  return TotalPaid(loan.schedule2, LastRow2(loan));
}

float InterestSaved(const LoanState& loan) {
  return StoreSingle(Extended(loan.schedule1.interest_total) - loan.schedule2.interest_total);
}

float LastPayment(const LoanState& loan) {
  const AmortizationSchedule& s = loan.schedule2;
  const std::size_t n = LastRow2(loan);
  return StoreSingle(Extended(s.month_interest[n]) + s.month_principal[n] + s.month_balance[n]);
}

float FinalPayment2(const LoanState& loan) {
  const AmortizationSchedule& s = loan.schedule2;
  const std::size_t n = LastRow2(loan);
  // With no rows, n - 1 below would wrap around to a huge unsigned index.
  if (n == 0) return 0;
  // Row 0 of the tables is never written: the first payment starts from the financed balance.
  const float owed = n == 1 ? loan.input.balance : s.month_balance[n - 1];
  // With 80 owed, a stored principal of 500 and interest of 0.40, this gives 80.40.
  return StoreSingle(Extended(s.month_interest[n]) + std::min(s.month_principal[n], owed));
}

float RegularPayment(const LoanState& loan) {
  return StoreSingle(Extended(loan.input.payment) - loan.input.monthly_amount);
}

int16_t PrincipalCount(const LoanInput& input) {
  // Tested before the cast, which would turn 32768 into -32768.
  if (input.principals == INT16_MAX) RaiseFault(kFaultOverflow);
  return static_cast<int16_t>(input.principals + 1);
}

// Principals of 0 count as 1 and fall through to the amount; principals of 2 count as 3 and decide
// the mode before the amount is looked at. A negative amount ends as OnePrincipal.
PayoffMode PayoffModeShown(const LoanInput& input) {
  if (PrincipalCount(input) > 1) return PayoffMode::Principals;
  if (input.monthly_amount > 0) return PayoffMode::MonthlyAmount;
  return PayoffMode::OnePrincipal;
}

}  // namespace vantrel
