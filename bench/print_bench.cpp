#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "loan/schedules.h"
#include "platform/printer.h"
#include "print/print_menu.h"
#include "print/printer_line.h"
#include "shell/error_handlers.h"
#include "shell/program.h"
#include "support/typical_loan.h"

namespace vantrel {
namespace {

// Counts what reaches it, so that only the reports' own work is measured.
class CountingPrinter final : public Printer {
 public:
  void Write(std::string_view bytes, std::size_t& sent) override {
    received += bytes.size() - sent;
    sent = bytes.size();
  }
  std::size_t received = 0;
};

// The typical loan with the principals given. One principal gives Amortization 2 180 payments;
// none makes it repeat all 360 months, the longest reports 2 and 3.
std::unique_ptr<Program> ThirtyYearLoan(int16_t principals, CountingPrinter& printer) {
  auto program = std::make_unique<Program>();
  program->loan.input = testing::TypicalLoan();
  program->loan.input.principals = principals;
  ComputeSchedules(program->loan, program->errors);
  program->platform.printer = &printer;
  InstallErrorHandlers(*program);
  program->errors.active_error_handler = ErrorHandlerKind::DeviceErrorHandler;
  return program;
}

// Arguments: the report (1 to 5), the principals of the loan.
void BM_Report(benchmark::State& state) {
  const int report = static_cast<int>(state.range(0));
  CountingPrinter printer;
  const auto program = ThirtyYearLoan(static_cast<int16_t>(state.range(1)), printer);
  PrinterOutput out{printer, program->errors, program->print};
  for (auto _ : state) {
    // What the print menu sends for a report key; report 1 with its question answered No.
    PrintMenuReport(out, program->loan, report, false);
    benchmark::ClobberMemory();
  }
  state.counters["bytes_per_report"] =
      static_cast<double>(printer.received) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Report)
    ->ArgNames({"report", "principals"})
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel
