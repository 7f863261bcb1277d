/*
 * Saves what outlives a cycle, then assigns a fresh LoanState, so a new field is reset unless
 * saved here too.
 */
#include "loan/loan_state.h"

namespace vantrel {

void ResetLoanState(LoanState& loan) {
  const float apr_shown = loan.input.apr_shown;
  const int16_t schedule1_end = loan.schedule1_end;
  const LoanOutputs outputs = loan.outputs;
  loan = LoanState{};
  loan.input.apr_shown = apr_shown;
  loan.schedule1_end = schedule1_end;
  loan.outputs = outputs;
}

}  // namespace vantrel
