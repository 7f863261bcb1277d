#pragma once
// A plan on the terminal: the scenarios side by side, and with a schedule each scenario's
// payments (or years) with year subtotals and totals; fitted to `width` columns.
#include <string>

#include "plan/plan.h"

namespace vantrel {

enum class ScheduleRows { None, Periods, Years };

std::string PlanText(const plan::Plan& plan, ScheduleRows rows, int width);

}  // namespace vantrel
