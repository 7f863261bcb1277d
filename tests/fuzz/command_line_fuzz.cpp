// Any arguments (the input cut at its NUL bytes): the command line is read, and what it asks
// for is run with its outputs discarded, kept from the terminal, from files and from commands (a
// printer, an output file or a plan file becomes /dev/null, a book comes from an empty input).
// Every run ends with one of the three statuses and at most one line on the error stream.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command_line.h"
#include "fuzz_arguments.h"
#include "loan_runs/batch_run.h"
#include "loan_runs/loan_book.h"
#include "plan_runs/afford_run.h"
#include "plan_runs/plan_book.h"
#include "plan_runs/plan_run.h"
#include "platform/terminal_width.h"
#include "support/memory_descriptor.h"

namespace {

bool AtMostOneLine(const std::string& text) {
  return text.empty() || (text.starts_with("vantrel: ") && text.find('\n') == text.size() - 1);
}

bool Known(vantrel::ExitStatus status) {
  return status == vantrel::ExitStatus::Done || status == vantrel::ExitStatus::Failed ||
         status == vantrel::ExitStatus::Usage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments =
      ArgumentsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  arguments.insert(arguments.begin(), "vantrel");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);

  std::ostringstream out;
  std::ostringstream err;
  vantrel::Request request =
      vantrel::ParseCommandLine(static_cast<int>(arguments.size()), argv.data(), out, err);
  vantrel::ExitStatus status = vantrel::ExitStatus::Done;
  const std::chrono::year_month_day today = std::chrono::year{2026} / 12 / 25;
  if (auto* done = std::get_if<vantrel::ExitRequest>(&request)) {
    status = done->status;
  } else if (auto* batch = std::get_if<vantrel::BatchRequest>(&request)) {
    if (batch->printer) batch->printer = "/dev/null";
    if (batch->output_file) batch->output_file = "/dev/null";
    status = vantrel::RunBatch(*batch, out, err);
  } else if (auto* book = std::get_if<vantrel::LoanBookRequest>(&request)) {
    book->path = "-";
    book->jobs = std::min(book->jobs, 2);
    const vantrel::testing::MemoryDescriptor in("");
    status = vantrel::RunLoanBook(*book, in.Get(), out, err);
  } else if (auto* plans = std::get_if<vantrel::PlanBookRequest>(&request)) {
    plans->path = "-";
    plans->jobs = std::min(plans->jobs, 2);
    const vantrel::testing::MemoryDescriptor in("");
    status = vantrel::RunPlanBook(*plans, in.Get(), out, err, today);
  } else if (auto* plan = std::get_if<vantrel::PlanRequest>(&request)) {
    if (plan->file) plan->file = "/dev/null";
    if (plan->output_file) plan->output_file = "/dev/null";
    status = vantrel::RunPlan(*plan, out, err, today, vantrel::kDefaultTerminalWidth);
  } else if (const auto* afford = std::get_if<vantrel::AffordRequest>(&request)) {
    status = vantrel::RunAfford(*afford, out, err);
  }
  if (!Known(status) || !AtMostOneLine(err.str())) std::abort();
  return 0;
}
