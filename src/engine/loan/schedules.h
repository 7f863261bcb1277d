#pragma once
// Both amortization schedules, month by month.
#include "core/steps.h"
#include "loan/loan_state.h"

namespace vantrel {

void ComputeSchedules(LoanState& loan, ErrorHandling& errors);

// The schedules where nothing faults, without keeping the state they start from: true when the
// loan is computed; false when something faulted, the loan then left part-computed, to be
// entered again and given to ComputeSchedules. For callers that can enter the loan again.
bool ComputeUnfaultedSchedules(LoanState& loan);

}  // namespace vantrel
