/*
 * Takes one loan from its texts to written output in two steps: OutputOf turns the figures into
 * bytes in memory, then WriteOutput sends them to the printer, a file or `out`. Because the bytes
 * are complete before the first is sent, a fault in a figure leaves just its line on `err`.
 * Problems travel as optional texts, an empty optional meaning success.
 */
#include "loan_runs/batch_run.h"

#include <optional>
#include <string>

#include "books/output_file.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "core/fault.h"
#include "loan_export/csv_schedules.h"
#include "loan_export/summary_json.h"
#include "loan_page/loan_page.h"
#include "loan_runs/loan_report.h"
#include "platform/printer_destinations.h"

namespace vantrel {

namespace {

// The whole report at the destination, or nothing of it where that can be had.
std::optional<std::string> SendToPrinter(const std::string& destination, const std::string& bytes) {
  const std::optional<ReportFailure> failure = PrintWholeReport(destination, bytes);
  if (!failure) return std::nullopt;
  return "printing to '" + destination + "' failed: " + ReportFailureWords(*failure);
}

}  // namespace

LoanOutput OutputOf(const BatchRequest& request, const LoanFigures& figures) {
  LoanOutput output;
  if (figures.problem) {
    output.problem = figures.problem;
    return output;
  }
  try {
    switch (request.output) {
      case BatchOutput::Report: {
        LoanReport report = ReportOf(figures, request.report, request.comparison);
        // A fault in a report comes back as this problem, noted by the handler ReportOf installs,
        // together with the bytes printed around it.
        output.problem = std::move(report.problem);
        output.bytes = std::move(report.printed);
        break;
      }
      case BatchOutput::Csv:
        output.bytes = SchedulesCsv(figures.loan);
        break;
      case BatchOutput::Summary:
        output.bytes = SummaryJson(SummaryFields(figures));
        break;
      case BatchOutput::Html:
        output.bytes = LoanPage(figures);
        break;
    }
  } catch (const Fault& fault) {
    // FinalPayment2 and RegularPayment are on no totals window: the summary and the page can
    // still fault here.
    output.problem = FigureProblem(fault.number);
  }
  // Drops the partial report that comes with a fault, so that `bytes` is empty whenever `problem`
  // is set.
  if (output.problem) output.bytes.clear();
  return output;
}

ExitStatus WriteOutput(const BatchRequest& request, const LoanOutput& output, std::ostream& out,
                       std::ostream& err) {
  if (output.problem) return WriteProblem(err, ExitStatus::Failed, *output.problem);
  // Gives Done when there is no problem, despite its name.
  const auto failed = [&err](const std::optional<std::string>& problem) {
    if (!problem) return ExitStatus::Done;
    return WriteProblem(err, ExitStatus::Failed, *problem);
  };
  // A printer counts just for a report, and an output file just for the page; with other outputs
  // they are ignored and the bytes go to `out`.
  if (request.output == BatchOutput::Report && request.printer) {
    return failed(SendToPrinter(*request.printer, output.bytes));
  }
  if (request.output == BatchOutput::Html && request.output_file) {
    return failed(WriteOutputFile(*request.output_file, output.bytes));
  }
  out << output.bytes;
  // Flushed before the test, since a buffered write may fail only when the buffer is emptied.
  out.flush();
  if (!out) return WriteProblem(err, ExitStatus::Failed, "standard output could not be written");
  return ExitStatus::Done;
}

ExitStatus RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err) {
  // The loan is computed before OutputOf is entered, so an exception from that step passes its
  // catch and reaches the caller.
  return WriteOutput(request, OutputOf(request, ComputeCheckedLoan(request.loan)), out, err);
}

}  // namespace vantrel
