#pragma once
#include "shell/program.h"

namespace vantrel {

// The data-entry form; returns when the user leaves it.
void RunDataEntry(Program& program);

}  // namespace vantrel
