#include "loan/solve_missing_value.h"

#include "core/fault.h"
#include "loan/formulas.h"
#include "loan/solve_rate.h"
#include "text/nearest_integer.h"

namespace vantrel {

namespace {

// The schedules hold months 0 to 360 only: a count that rounds outside them is refused.
int16_t TermsForCount(float count) {
  const int16_t terms = NearestInteger(count);
  if (terms < 0 || terms > kMaxMonths) RaiseFault(kFaultOverflow);
  return terms;
}

}  // namespace

void SolveMissingValue(LoanState& loan, ErrorHandling& errors) {
  LoanInput& input = loan.input;
  // The cases exclude one another; the first that matches is the only one applied.
  if (input.balance > kAmountThreshold && input.monthly_rate != 0 &&
      input.payment > kAmountThreshold && input.terms == 0) {
    const float count = SolvePaymentCount(loan, errors);
    RunStep(errors, [&] { input.terms = TermsForCount(count); });
  } else if (input.balance > kAmountThreshold && input.payment > kAmountThreshold &&
             input.terms > kTermThreshold && input.monthly_rate == 0) {
    RunStep(errors, [&] { input.apr = SolveRate(loan, errors); });
  } else if (input.balance == 0 && input.monthly_rate > 0 && input.payment > kAmountThreshold &&
             input.terms > kTermThreshold) {
    input.balance = SolvePresentValue(loan, errors);
  }
}

}  // namespace vantrel
