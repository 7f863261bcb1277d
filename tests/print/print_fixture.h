#pragma once
// The program as the print menu finds it: a loan computed, the error handlers installed and the
// device-error handler active; a key script drives the menu and the printer records its bytes.
#include <string>
#include <string_view>
#include <vector>

#include "loan/schedules.h"
#include "print/print_menu.h"
#include "shell/error_handlers.h"
#include "support/session.h"
#include "support/typical_loan.h"

namespace vantrel::testing {

class PrintSession {
 public:
  explicit PrintSession(const LoanInput& input) {
    Program& p = program();
    p.loan.input = input;
    ComputeSchedules(p.loan, p.errors);
    InstallErrorHandlers(p);
    p.errors.active_error_handler = ErrorHandlerKind::DeviceErrorHandler;
  }
  // Types the keys in the menu, then Esc, and runs the menu until it returns.
  void Menu(std::string_view keys) {
    session.console.Type(keys).Esc();
    Program& p = program();
    OpenPrintMenu(p.platform, p.errors, p.loan, p.print, p.shell.exit_choice);
  }
  std::vector<std::string> Lines() const { return PrintedLines(session.printer.bytes); }
  Program& program() { return session.program(); }

  Session session;
};

}  // namespace vantrel::testing
