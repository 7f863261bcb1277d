#pragma once
// The one value of term, rate or balance that the user left open, solved from the others.
#include "core/steps.h"
#include "loan/loan_state.h"

namespace vantrel {

// Solves at most one of Terms, Apr, Balance; the form asks for it when a field is left with Up.
void SolveMissingValue(LoanState& loan, ErrorHandling& errors);

}  // namespace vantrel
