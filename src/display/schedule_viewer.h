#pragma once
#include "shell/program.h"

namespace vantrel {

// The side-by-side schedule table; returns when the user leaves the print menu with Esc.
void ShowSchedules(Program& program);

}  // namespace vantrel
