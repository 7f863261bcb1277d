#pragma once
#include "shell/program.h"

namespace vantrel {

// The print menu; returns on Esc with its window still open for the exit question to close.
void OpenPrintMenu(Program& program);

}  // namespace vantrel
