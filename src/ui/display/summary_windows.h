#pragma once
// The two totals windows under the table.
#include <cstdint>
#include <string>

#include "core/steps.h"
#include "loan/loan_state.h"
#include "platform/platform.h"

namespace vantrel {

// Amortization 1 on the left with the viewer's key hints, Amortization 2 on the right; the right
// one is left on top. Each figure is a step under the active error handler.
void ShowSummaryWindows(Platform& platform, ErrorHandling& errors, const LoanState& loan);

}  // namespace vantrel
