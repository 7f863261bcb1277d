#pragma once
// A plan as the library computes it: from its options as key/value pairs, from a plan file's
// text or from its path; read, checked and computed as `vantrel plan` does.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "binding/parsed_options.h"
#include "plan/plan.h"

namespace vantrel {

// An option of the plan: its key (an option's name, '-' or '_' between words) and its text;
// no text for a flag given alone, as --recast is.
struct PlanOption {
  std::string key;
  std::optional<std::string> value;
};

// A scenario's name (the first, the base, has none) and the options it changes.
struct ScenarioOptions {
  std::string name;
  std::vector<PlanOption> options;
};

// `today` gives the default start, as the command line's today does. Nothing when refused.
std::optional<plan::Plan> PlanOfOptions(const std::vector<ScenarioOptions>& scenarios,
                                        std::chrono::year_month_day today, Refusal& refusal);
std::optional<plan::Plan> PlanOfFile(const std::string& path, std::chrono::year_month_day today,
                                     Refusal& refusal);
// `shown` names the text in messages as a file's path would.
std::optional<plan::Plan> PlanOfText(std::string_view text, std::string_view shown,
                                     std::chrono::year_month_day today, Refusal& refusal);

}  // namespace vantrel
