#pragma once
// The usage texts of `vantrel --help` and `vantrel plan --help`, their options' rows written
// from the option table.
#include <string>

#include "cli/option_table.h"

namespace vantrel {

std::string UsageText(Command command);

}  // namespace vantrel
