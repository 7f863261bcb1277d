#pragma once
#include <cstdint>

#include "loan/loan_state.h"
#include "platform/screen.h"

namespace vantrel {

// One table row at the cursor: month m of Amortization 1 beside month m of Amortization 2
// (m from 1 to 360), then the line end.
void PrintTableRow(TextScreen& screen, const LoanState& loan, int16_t month);

}  // namespace vantrel
