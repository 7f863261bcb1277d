#pragma once
// A computed plan as a workbook that recomputes itself: a Summary sheet with every scenario's
// inputs as cells and its results as formulas, and a sheet per scenario whose schedule is
// formulas over those inputs, each with the ledger's own figure as its cached value.
#include <string>

#include "plan/plan.h"

namespace vantrel {

// The workbook, an .xlsx file, written at `path` (the library writes only to a named file, and its
// own temporary files, unlinked as they are made, in the same folder). Throws std::runtime_error
// with the reason, the library's own messages folded in, when it cannot be made; the caller
// removes what stands at `path` then.
void WritePlanWorkbook(const plan::Plan& plan, const std::string& path);

}  // namespace vantrel
