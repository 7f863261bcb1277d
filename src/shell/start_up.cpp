/*
 * Runs the program as repeated cycles of reset, entry screen, form and schedule viewer, each
 * followed by the exit question. The steps share state only through Program, and a ProgramExit
 * thrown in any of them ends the loop with its own status.
 */
#include "shell/start_up.h"

#include "display/schedule_viewer.h"
#include "loan/loan_state.h"
#include "platform/window_kit.h"
#include "shell/data_entry.h"
#include "shell/error_handlers.h"

namespace vantrel {

namespace {

// exit_choice is not reset here, so the last answer carries into the next exit question.
void ResetCycleValues(Program& program) {
  ResetLoanState(program.loan);
  program.display.viewer_month = 0;
  program.shell.current_field = 1;
  program.shell.field_step = 0;
  program.platform.kit.exit_key = 0;
  program.errors.active_error_handler = ErrorHandlerKind::DataErrorHandler;
}

// The print area is set to all rows first and stays that way afterwards.
void ClearWholeScreen(TextScreen& screen) {
  SetPrintArea(screen, 1, kScreenRows);
  ClearScreen(screen);
}

}  // namespace

void BeginCycle(Program& program) {
  ResetCycleValues(program);
  OpenEntryScreen(program);
  RunDataEntry(program);
  ShowSchedules(program);
}

bool ConfirmExit(Program& program) {
  Platform& platform = program.platform;
  CloseWindow(platform);
  ChooseOption(platform, 10, 29, 0, "Exit to DOS ?", program.shell.exit_choice, 12, 31,
               kFrameDouble, 0);
  // A nonzero exit key overrules the choice, so another cycle starts even with exit_choice at 1.
  const bool leave = platform.kit.exit_key == 0 && program.shell.exit_choice != 0;
  if (leave) {
    WriteAtCursor(platform.screen, "Exiting to DOS");
    EndLine(platform.screen);
  }
  CloseAllWindows(platform);
  ClearWholeScreen(platform.screen);
  return leave;
}

int StartProgram(Program& program) {
  InstallErrorHandlers(program);
  try {
    ClearWholeScreen(program.platform.screen);
    program.errors.active_error_handler = ErrorHandlerKind::DataErrorHandler;
    // A loop rather than the exit question starting the next cycle itself: any number of
    // cycles runs in constant stack depth.
    do {
      BeginCycle(program);
    } while (!ConfirmExit(program));
    return 0;
  } catch (const ProgramExit& stop) {
    return stop.status;
  }
}

}  // namespace vantrel
