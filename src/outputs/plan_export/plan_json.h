#pragma once
// A plan as JSON, for programs: {"schema": 1, "scenarios": [{"name", "summary", "periods"}]},
// amounts as strings with two decimals, never as numbers a reader would hold in binary; and a
// book's plans one summary a line (JSON Lines).
#include <cstdint>
#include <string>

#include "plan/plan.h"

namespace vantrel {

inline constexpr int kPlanJsonSchema = 1;

// Each scenario's summary holds its savings against the first scenario too.
std::string PlanJson(const plan::Plan& plan);

// {"Line": N, "name": "...", the summary's figures} on one line.
std::string PlanBookJsonLine(int64_t line, const plan::ScenarioPlan& scenario);

}  // namespace vantrel
