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

namespace vantrel::testing {

// The typical road: 100000 over 360 months at 12 percent, the payment read back from its field
// as 1028.613, one principal prepaid with every payment.
inline LoanInput TypicalRoad() {
  LoanInput input;
  input.balance = 100000;
  input.terms = 360;
  input.apr = 12;
  input.apr_shown = 12;
  input.monthly_rate = 0.00999999977648258209228515625f;  // 12 / 1200 as a single
  input.payment = 1028.613f;
  input.principals = 1;
  return input;
}

// The same loan paid off faster by 100 a month instead of the principals.
inline LoanInput MonthlyAmountLoan() {
  LoanInput input = TypicalRoad();
  input.principals = 0;
  input.monthly_amount = 100;
  return input;
}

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
