#pragma once
// The viewer entered as the cycle enters it: the entry screen's windows open over a cleared
// screen, the loan already in the record, the error handlers installed. Every key wait is
// recorded with what the program was doing then.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "display/schedule_viewer.h"
#include "print/print_menu.h"
#include "shell/entry_screen.h"
#include "shell/error_handlers.h"
#include "shell/start_up.h"
#include "support/session.h"
#include "support/typical_loan.h"

namespace vantrel::testing {

struct KeyWait {
  TextScreen screen;
  int16_t open_windows;
  int16_t viewer_month;
  bool timed;  // a pause with a time limit (the data-error window) rather than a key wait
};

class ViewerSession {
 public:
  explicit ViewerSession(const LoanInput& input) {
    Program& program = session.program();
    program.loan.input = input;
    InstallErrorHandlers(program);
    session.console.on_wait = [this, &program](const TextScreen& screen,
                                               std::chrono::milliseconds timeout) {
      waits.push_back(KeyWait{screen, program.platform.kit.open_window_count,
                              program.display.viewer_month, timeout.count() >= 0});
    };
  }

  // True when the viewer returned (the script went through the print menu's Esc); false when
  // the script ran out while the program waited.
  bool Run() {
    Program& program = session.program();
    SetPrintArea(program.platform.screen, 1, kScreenRows);
    ClearScreen(program.platform.screen);
    OpenEntryScreen(program.platform);
    try {
      ShowSchedules(program.platform, program.errors, program.loan, program.display);
      OpenPrintMenu(program.platform, program.errors, program.loan, program.print,
                    program.shell.exit_choice);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  ScriptedConsole& console() { return session.console; }
  Program& program() { return session.program(); }

  Session session;
  std::vector<KeyWait> waits;
};

}  // namespace vantrel::testing
