#pragma once
#include "shell/program.h"

namespace vantrel {

// The print menu window; then PrintMenuLoop. Returns on Esc with its window still open for the
// exit question to close.
void OpenPrintMenu(Program& program);
// Prints the report of each menu key until Esc.
void PrintMenuLoop(Program& program);

}  // namespace vantrel
