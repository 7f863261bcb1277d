#pragma once
#include "shell/program.h"

namespace vantrel {

// The side-by-side schedule table with its totals windows, paged twelve months at a time; ends
// in the print menu and returns when the user leaves that with Esc.
void ShowSchedules(Program& program);

}  // namespace vantrel
