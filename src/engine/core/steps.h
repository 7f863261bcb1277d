#pragma once
// The step model: every elementary operation of a calculation or of printing runs through
// RunStep, which hands a fault to the active error handler and then skips or repeats the step.
#include <cstdint>
#include <functional>

#include "core/fault.h"

namespace vantrel {

enum class ErrorHandlerKind { DataErrorHandler, DeviceErrorHandler };
enum class Recovery { SkipStep, RepeatStep };

struct ErrorHandling {
  ErrorHandlerKind active_error_handler = ErrorHandlerKind::DataErrorHandler;
  // Shows the handler's window and says what becomes of the failed step. Installed by the shell;
  // while it is empty a fault propagates to the caller (pure unit tests).
  std::function<Recovery(ErrorHandlerKind, int16_t fault)> handle;
};

// The active handler's answer to a step's fault: true to run the step again. Out of line, so that
// a step inlines into its loop as the step itself and a landing pad.
[[gnu::cold]] bool RepeatAfterFault(ErrorHandling& errors, int16_t fault);

template <class Step>
void RunStep(ErrorHandling& errors, Step&& step) {
  for (;;) {
    int16_t fault = 0;
    try {
      step();
      return;
    } catch (const Fault& failure) {
      if (!errors.handle) throw;
      fault = failure.number;
    }
    // The handler runs outside the catch block: it draws windows and waits for keys.
    if (!RepeatAfterFault(errors, fault)) return;
  }
}

}  // namespace vantrel
