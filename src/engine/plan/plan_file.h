#pragma once
// A plan file: TOML with the base loan's keys at the top (and its `name`, "base" when left out),
// then any number of [[scenario]] tables, each with a `name` and the keys it changes. Keys are
// named like the command line's options; a value is a string, a number, a date, a boolean for a
// flag, or for a repeatable key a list of them.
#include <cstddef>
#include <string_view>
#include <vector>

#include "plan/plan_keys.h"

namespace vantrel::plan {

// Plan files are written by hand; a larger one is refused before it is read.
inline constexpr std::size_t kLargestPlanFile = 1 << 20;

// The texts of the base and of each scenario, every one with where it stands
// ("plan.toml:3: rate"). `shown_name` is the file as messages name it, already printable.
// Throws TextRefusedAt for a key or a value of the wrong kind, PlanRefused for text that is not
// TOML (at its line) or a scenario without a name.
std::vector<ScenarioTexts> PlanFileTexts(std::string_view text, std::string_view shown_name);

}  // namespace vantrel::plan
