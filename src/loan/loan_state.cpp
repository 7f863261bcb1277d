/*
 * Copies the kept values out first, because assigning a fresh state overwrites the whole record,
 * then restores them.
 */
#include "loan/loan_state.h"

namespace vantrel {

void ResetLoanState(LoanState& loan) {
  const float apr_shown = loan.input.AprShown;
  const int16_t schedule1_end = loan.Schedule1End;
  const LoanOutputs outputs = loan.outputs;
  loan = LoanState{};
  loan.input.AprShown = apr_shown;
  loan.Schedule1End = schedule1_end;
  loan.outputs = outputs;
}

}  // namespace vantrel
