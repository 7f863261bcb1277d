#include "shell/start_up.h"

#include "display/schedule_viewer.h"
#include "loan/loan_state.h"
#include "platform/choose_option.h"
#include "platform/close_all_windows.h"
#include "platform/window_kit.h"
#include "print/print_menu.h"
#include "shell/data_entry.h"
#include "shell/entry_screen.h"
#include "shell/error_handlers.h"

namespace vantrel {

namespace {

constexpr Question kExitQuestion{.row = 10,
                                 .column = 29,
                                 .prompt = "Exit to DOS ?",
                                 .box_attribute = 12,
                                 .highlight_attribute = 31,
                                 .framed = true};

void ResetCycleValues(Program& program) {
  ResetLoanState(program.loan);
  program.display.viewer_month = 0;
  program.shell.current_field = 1;
  program.shell.field_step = 0;
  program.shell.exit_key = 0;
  program.errors.active_error_handler = ErrorHandlerKind::DataErrorHandler;
}

void ClearWholeScreen(TextScreen& screen) {
  SetPrintArea(screen, 1, kScreenRows);
  ClearScreen(screen);
}

}  // namespace

void BeginCycle(Program& program) {
  ResetCycleValues(program);
  OpenEntryScreen(program.platform);
}

bool ConfirmExit(Program& program) {
  Platform& platform = program.platform;
  CloseWindow(platform);
  const bool leave =
      ChooseSharedOption(platform, kExitQuestion, program.shell.exit_choice) == Choice::Left;
  if (leave) {
    WriteAtCursor(platform.screen, "Exiting to DOS");
    EndLine(platform.screen);
    // Drawn before the screen is cleared: no wait comes between the two.
    ShowScreen(platform);
  }
  CloseAllWindows(platform);
  ClearWholeScreen(platform.screen);
  return leave;
}

void PrepareScreen(Program& program) {
  ClearWholeScreen(program.platform.screen);
  program.errors.active_error_handler = ErrorHandlerKind::DataErrorHandler;
}

Screen RunScreen(Program& program, Screen screen) {
  switch (screen) {
    case Screen::DataEntry:
      BeginCycle(program);
      RunDataEntry(program);
      return Screen::Schedules;
    case Screen::Schedules:
      ShowSchedules(program.platform, program.errors, program.loan, program.display);
      return Screen::PrintMenu;
    case Screen::PrintMenu:
      OpenPrintMenu(program.platform, program.errors, program.loan, program.print,
                    program.shell.exit_choice);
      return Screen::ExitQuestion;
    case Screen::ExitQuestion:
      return ConfirmExit(program) ? Screen::Ended : Screen::DataEntry;
    case Screen::Ended:
      break;
  }
  return Screen::Ended;
}

int StartProgram(Program& program) {
  InstallErrorHandlers(program);
  try {
    PrepareScreen(program);
    // The one place that knows the order of the screens: none of them calls the next, so any
    // number of cycles runs in constant stack depth.
    for (Screen screen = Screen::DataEntry; screen != Screen::Ended;) {
      screen = RunScreen(program, screen);
    }
  } catch (const ProgramExit& stop) {
    // The last screen (a window kit's stop message) is drawn as well: on a terminal without an
    // alternate screen it is what stays when the program has ended.
    ShowScreen(program.platform);
    return stop.status;
  }
  // The cleared screen of the exit question, drawn before the terminal is given back.
  ShowScreen(program.platform);
  return 0;
}

}  // namespace vantrel
