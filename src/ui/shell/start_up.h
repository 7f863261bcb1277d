#pragma once
// The program's spine: start-up, the screens of a cycle in their order, and the exit question.
#include "shell/program.h"

namespace vantrel {

// The screens in the order a cycle shows them; after the exit question either a new cycle
// begins with the data entry or the program ends.
enum class Screen { DataEntry, Schedules, PrintMenu, ExitQuestion, Ended };

// Runs cycles until the user leaves; returns the exit status (0).
int StartProgram(Program& program);
// The whole screen as the print area, cleared; faults go to the data-error handler.
void PrepareScreen(Program& program);
// Runs one screen until the user leaves it and names the screen that follows.
Screen RunScreen(Program& program, Screen screen);
// The start of a cycle: the reset of every value a cycle starts from, and the entry screen.
void BeginCycle(Program& program);
// The exit question after the print menu's Esc: true when the user chose to leave.
bool ConfirmExit(Program& program);

}  // namespace vantrel
