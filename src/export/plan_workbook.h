#pragma once
// A computed plan as a workbook that recomputes itself: a Summary sheet with every scenario's
// inputs as cells and its results as formulas, and a sheet per scenario whose schedule is
// formulas over those inputs, each with the ledger's own figure as its cached value.
#include <string>

#include "plan/plan.h"

namespace vantrel {

// Writes the workbook to `path` (the caller makes it atomic); throws std::runtime_error with
// the library's reason when it cannot be written.
void WritePlanWorkbook(const plan::Plan& plan, const std::string& path);

}  // namespace vantrel
