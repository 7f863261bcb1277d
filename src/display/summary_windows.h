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

// A window's top caption: the count of payments, then " Payments".
std::string PaymentsCaption(int16_t payments);
// The right window's mode line, how Amortization 2 pays off faster ("2 Principals", "1 Principal
// Plus $100.00"), with the leading blank of a count; Fault(6) as PrincipalCount.
std::string Amortization2ModeLine(const LoanInput& input);

}  // namespace vantrel
