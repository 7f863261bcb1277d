#pragma once
#include "shell/program.h"

namespace vantrel {

// The two totals windows under the table, Amortization 1 on the left with the viewer's key hints,
// Amortization 2 on the right; the right one is left on top.
void ShowSummaryWindows(Program& program);

}  // namespace vantrel
