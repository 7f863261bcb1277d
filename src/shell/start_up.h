#pragma once
// The program's spine: start-up, the cycle of screens and the exit question.
#include "platform/close_all_windows.h"
#include "shell/program.h"

namespace vantrel {

// Runs cycles until the user leaves; returns the exit status (0).
int StartProgram(Program& program);
// One cycle: the reset, the entry screen, the form, and the viewer with its print menu.
void BeginCycle(Program& program);
void OpenEntryScreen(Program& program);
// The exit question after the print menu's Esc: true when the user chose to leave.
bool ConfirmExit(Program& program);

}  // namespace vantrel
