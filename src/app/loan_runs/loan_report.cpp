#include "loan_runs/loan_report.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/steps.h"
#include "platform/printer.h"
#include "print/print_menu.h"
#include "print/print_state.h"

namespace vantrel {

namespace {

// Keeps the printed bytes, so that nothing goes out unless the whole report succeeds.
class CollectingPrinter : public Printer {
 public:
  void Write(std::string_view bytes, std::size_t& sent) override {
    printed += bytes.substr(sent);
    sent = bytes.size();
  }
  std::string printed;
};

}  // namespace

LoanReport ReportOf(const LoanFigures& figures, int report, bool comparison) {
  std::optional<int16_t> fault;
  ErrorHandling errors;
  // The print menu runs under the printer's handler; a fault in a figure is noted and its step
  // skipped, as after the device-error window.
  errors.active_error_handler = ErrorHandlerKind::DeviceErrorHandler;
  errors.handle = [&fault](ErrorHandlerKind, int16_t number) {
    if (!fault) fault = number;
    return Recovery::SkipStep;
  };
  CollectingPrinter printer;
  PrintState print;
  PrintMenuReport({printer, errors, print}, figures.loan, report, comparison);
  LoanReport result;
  result.printed = std::move(printer.printed);
  if (fault) result.problem = FigureProblem(*fault);
  return result;
}

}  // namespace vantrel
