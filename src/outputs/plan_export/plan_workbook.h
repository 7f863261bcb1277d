#pragma once
// A computed plan as a workbook that recomputes itself: a Summary sheet with every scenario's
// inputs as cells and its results as formulas, and a sheet per scenario whose schedule is
// formulas over those inputs, each with the ledger's own figure as its cached value.
#include <string>

#include "plan/plan.h"

namespace vantrel {

// The workbook's bytes, an .xlsx file. The library writes only to a named file: a temporary one,
// removed again. Throws std::runtime_error with the reason when it cannot be made.
std::string PlanWorkbook(const plan::Plan& plan);

}  // namespace vantrel
