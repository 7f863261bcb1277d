// Vantrel on the real terminal, or without the screens when the command line asks for that.
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <variant>

#include <unistd.h>

#include "cli/command_line.h"
#include "loan_runs/batch_run.h"
#include "loan_runs/loan_book.h"
#include "plan_runs/plan_book.h"
#include "plan_runs/plan_run.h"
#include "platform/local_date.h"
#include "platform/printer_destinations.h"
#include "platform/printer_waits.h"
#include "platform/terminal_width.h"
#include "shell/program.h"
#include "shell/start_up.h"
#include "terminal/console.h"
#include "terminal/signals.h"

namespace {

// On the terminal a printer wait is bounded, so that the device-error window tells of it; an
// ending signal ends it, and the console keeps answering meanwhile: a resized screen is drawn
// again, a typed Ctrl-C or a closed terminal ends the program.
vantrel::PrinterWaits TerminalPrinterWaits(vantrel::Console& console,
                                           const vantrel::TextScreen& screen) {
  vantrel::PrinterWaits waits;
  waits.stall_limit = vantrel::kStallLimit;
  waits.job_limit = vantrel::kJobLimit;
  waits.ending_descriptor = vantrel::terminal::EndingSignalDescriptor;
  waits.ending_signal = vantrel::terminal::EndingSignal;
  // A key that is ready stays unread for the screen that waits for it.
  waits.keep_answering = [&console, &screen] {
    console.WaitForKey(screen, std::chrono::milliseconds(1));
  };
  return waits;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Options are read before the terminal is taken over, so that an error is printed plainly.
    const vantrel::Request request = vantrel::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (const auto* done = std::get_if<vantrel::ExitRequest>(&request)) {
      return vantrel::ExitCode(done->status);
    }
    if (const auto* batch = std::get_if<vantrel::BatchRequest>(&request)) {
      return vantrel::ExitCode(vantrel::RunBatch(*batch, std::cout, std::cerr));
    }
    if (const auto* book = std::get_if<vantrel::LoanBookRequest>(&request)) {
      // Nothing here writes through C's stdio: the streams keep buffers of their own.
      std::ios::sync_with_stdio(false);
      return vantrel::ExitCode(vantrel::RunLoanBook(*book, STDIN_FILENO, std::cout, std::cerr));
    }
    if (const auto* plans = std::get_if<vantrel::PlanBookRequest>(&request)) {
      std::ios::sync_with_stdio(false);
      return vantrel::ExitCode(
          vantrel::RunPlanBook(*plans, STDIN_FILENO, std::cout, std::cerr, vantrel::LocalToday()));
    }
    if (const auto* plan = std::get_if<vantrel::PlanRequest>(&request)) {
      return vantrel::ExitCode(vantrel::RunPlan(*plan, std::cout, std::cerr, vantrel::LocalToday(),
                                                vantrel::TerminalWidth(STDOUT_FILENO)));
    }
    const auto& screens = std::get<vantrel::ScreensRequest>(request);
    auto program = std::make_unique<vantrel::Program>();
    vantrel::TerminalConsole console;
    program->platform.console = &console;
    const std::unique_ptr<vantrel::Printer> printer = vantrel::OpenPrinterDestination(
        screens.printer, TerminalPrinterWaits(console, program->platform.screen));
    program->platform.printer = printer.get();
    // The console gives the terminal back as it goes out of scope, on every way out of here.
    return vantrel::StartProgram(*program);
  } catch (const vantrel::TerminalInterrupted& stop) {
    return stop.ExitStatus();  // 128 + the signal's number
  } catch (const std::bad_alloc&) {
    // The one line says what happened in words; the exception's own name says nothing.
    return vantrel::ExitCode(
        vantrel::WriteProblem(std::cerr, vantrel::ExitStatus::Failed, "memory ran out"));
  } catch (const std::exception& failure) {
    return vantrel::ExitCode(
        vantrel::WriteProblem(std::cerr, vantrel::ExitStatus::Failed, failure.what()));
  } catch (...) {
    return vantrel::ExitCode(vantrel::WriteProblem(std::cerr, vantrel::ExitStatus::Failed,
                                                   "stopped by an unknown failure"));
  }
}
