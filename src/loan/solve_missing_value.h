#pragma once
// The one value of term, rate or balance that the user left open, solved from the others.
#include <cstdint>

#include "core/steps.h"
#include "loan/loan_state.h"

namespace vantrel {

// Acts only when exit_key is 72 (Up): solves at most one of Terms, Apr, Balance.
void SolveMissingValue(LoanState& loan, ErrorHandling& errors, int16_t exit_key);

}  // namespace vantrel
