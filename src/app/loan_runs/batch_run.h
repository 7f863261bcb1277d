#pragma once
// A run without the screens on the terminal: the loan computed from its texts as the screens
// compute it (loan_figures/loan_figures.h), then what the options ask for written out.
#include <optional>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "loan_figures/loan_figures.h"

namespace vantrel {

// What a request writes for a loan's figures: the report's, the CSV's, the summary's or the
// page's bytes, or the problem that fails the run (the figures' own, or a fault in a figure
// that only this output evaluates).
struct LoanOutput {
  std::optional<std::string> problem;
  std::string bytes;
};
LoanOutput OutputOf(const BatchRequest& request, const LoanFigures& figures);

// Writes the output where the request sends it: the report to the printer destination, the page
// to its file, anything else to `out`; a problem as the one line on `err`.
ExitStatus WriteOutput(const BatchRequest& request, const LoanOutput& output, std::ostream& out,
                       std::ostream& err);

// Done: the report, CSV, JSON or page went to `out` (or the report to the printer destination,
// the page to its file). Failed: one line on `err` naming the field and text whose data failed, the
// Terms the form refused, or the fault in the figures or at the printer; nothing on `out`.
ExitStatus RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vantrel
