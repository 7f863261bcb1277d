#pragma once
// Both amortization schedules, month by month.
#include "core/steps.h"
#include "loan/loan_state.h"

namespace vantrel {

void ComputeSchedules(LoanState& loan, ErrorHandling& errors);

}  // namespace vantrel
