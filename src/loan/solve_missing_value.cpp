#include "loan/formulas.h"
#include "platform/fault.h"
#include "platform/keyboard.h"
#include "text/number_text.h"

namespace vantrel {

namespace {

// The schedules hold months 0 to 360 only: a count that rounds outside them is refused.
int16_t TermsForCount(float count) {
  const int16_t terms = NearestInteger(count);
  if (terms < 0 || terms > kMaxMonths) RaiseFault(kFaultOverflow);
  return terms;
}

}  // namespace

void SolveMissingValue(LoanState& loan, ErrorHandling& errors, int16_t exit_key) {
  if (exit_key != keys::kScanUp) return;
  LoanInput& input = loan.input;
  // The cases exclude one another; the first that matches is the only one applied.
  if (input.Balance > kAmountThreshold && input.MonthlyRate != 0 &&
      input.Payment > kAmountThreshold && input.Terms == 0) {
    const float count = SolvePaymentCount(loan, errors);
    RunStep(errors, [&] { input.Terms = TermsForCount(count); });
  } else if (input.Balance > kAmountThreshold && input.Payment > kAmountThreshold &&
             input.Terms > kTermThreshold && input.MonthlyRate == 0) {
    RunStep(errors, [&] { input.Apr = SolveRate(loan, errors); });
  } else if (input.Balance == 0 && input.MonthlyRate > 0 && input.Payment > kAmountThreshold &&
             input.Terms > kTermThreshold) {
    input.Balance = SolvePresentValue(loan, errors);
  }
}

}  // namespace vantrel
