#pragma once
// The whole program's state: one plain struct per subsystem, owned here.
#include "core/steps.h"
#include "display/display_state.h"
#include "loan/loan_state.h"
#include "platform/platform.h"
#include "print/print_state.h"
#include "shell/shell_state.h"

namespace vantrel {

struct Program {
  Platform platform;
  ErrorHandling errors;
  LoanState loan;
  ShellState shell;
  DisplayState display;
  PrintState print;
};

}  // namespace vantrel
