#pragma once
// A plan as JSON, for programs: {"schema": 1, "scenarios": [{"name", "summary", "periods"}]},
// amounts as strings with two decimals, never as numbers a reader would hold in binary; and a
// book's plans one summary a line (JSON Lines).
#include <cstdint>
#include <string>

#include "plan/plan.h"
#include "plan_export/streamed_text.h"

namespace vantrel {

inline constexpr int kPlanJsonSchema = 1;

// Indented by two spaces a level, a member to a line. Each scenario's summary holds its savings
// against the first scenario too.
void WritePlanJson(const plan::Plan& plan, StreamedText& out);
std::string PlanJson(const plan::Plan& plan);

// {"Line": N, "name": "...", the summary's figures} on one line; `disclosed`: and the
// disclosure's (a book whose columns give costs).
std::string PlanBookJsonLine(int64_t line, std::string_view name, const plan::PlanSummary& summary,
                             bool disclosed = false);

}  // namespace vantrel
