// Vantrel on the real terminal, or without the screens when the command line asks for that.
#include <cerrno>
#include <chrono>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <variant>

#include <unistd.h>

#include "cli/command_line.h"
#include "loan_runs/batch_run.h"
#include "loan_runs/loan_book.h"
#include "plan_runs/afford_run.h"
#include "plan_runs/plan_book.h"
#include "plan_runs/plan_run.h"
#include "platform/local_date.h"
#include "platform/printer_destinations.h"
#include "platform/printer_waits.h"
#include "platform/standard_streams.h"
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

// The whole text on standard output, or false.
bool WrittenToStandardOutput(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before any stream is made: making one is most of the work of a start.
  const std::optional<vantrel::HelpOrVersionAnswer> answer = vantrel::HelpOrVersionOf(argc, argv);
  if (answer && WrittenToStandardOutput(answer->text)) return 0;
  vantrel::StandardStreams streams;
  if (answer) {
    return vantrel::ExitCode(vantrel::WriteProblem(streams.err, vantrel::ExitStatus::Failed,
                                                   vantrel::UnwrittenAnswerProblem(*answer)));
  }
  std::ostream& out = streams.out;
  std::ostream& err = streams.err;
  try {
    // Options are read before the terminal is taken over, so that an error is printed plainly.
    const vantrel::Request request = vantrel::ParseCommandLine(argc, argv, out, err);
    if (const auto* done = std::get_if<vantrel::ExitRequest>(&request)) {
      return vantrel::ExitCode(done->status);
    }
    if (const auto* batch = std::get_if<vantrel::BatchRequest>(&request)) {
      return vantrel::ExitCode(vantrel::RunBatch(*batch, out, err));
    }
    if (const auto* book = std::get_if<vantrel::LoanBookRequest>(&request)) {
      // Nothing here writes through C's stdio: the streams keep buffers of their own.
      streams.UseOwnBuffers();
      return vantrel::ExitCode(vantrel::RunLoanBook(*book, STDIN_FILENO, out, err));
    }
    if (const auto* plans = std::get_if<vantrel::PlanBookRequest>(&request)) {
      streams.UseOwnBuffers();
      return vantrel::ExitCode(
          vantrel::RunPlanBook(*plans, STDIN_FILENO, out, err, vantrel::LocalToday()));
    }
    if (const auto* plan = std::get_if<vantrel::PlanRequest>(&request)) {
      return vantrel::ExitCode(vantrel::RunPlan(*plan, out, err, vantrel::LocalToday(),
                                                vantrel::TerminalWidth(STDOUT_FILENO)));
    }
    if (const auto* afford = std::get_if<vantrel::AffordRequest>(&request)) {
      return vantrel::ExitCode(vantrel::RunAfford(*afford, out, err));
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
        vantrel::WriteProblem(err, vantrel::ExitStatus::Failed, "memory ran out"));
  } catch (const std::exception& failure) {
    return vantrel::ExitCode(
        vantrel::WriteProblem(err, vantrel::ExitStatus::Failed, failure.what()));
  } catch (...) {
    return vantrel::ExitCode(
        vantrel::WriteProblem(err, vantrel::ExitStatus::Failed, "stopped by an unknown failure"));
  }
}
