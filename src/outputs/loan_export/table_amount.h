#pragma once
// A schedule amount as the schedule table rounds it, without the table's fixed width.
#include <string>

namespace vantrel {

enum class Thousands { Plain, Grouped };

// Two decimals rounded by the table's picture rules, a "-" for a negative amount; with
// Thousands::Grouped a comma between thousands.
std::string TableAmount(float amount, Thousands thousands);

}  // namespace vantrel
