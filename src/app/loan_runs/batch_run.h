#pragma once
// A run without the screens on the terminal: the loan is typed into the real form by prepared
// keys, the real viewer computes the schedules and its windows check the figures, the real print
// menu prints the report; then what the options ask for is written out.
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <vector>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "loan/loan_state.h"
#include "loan_export/summary_json.h"

namespace vantrel {

// How a run's screens are drawn. Nobody sees them, so a run types into the form against a screen
// that records nothing and does not lay out the viewer's page or the totals windows' texts; the
// drawn way, on an in-memory screen as the terminal would show it, is kept for the tests, which
// hold both ways to the same figures, faults and messages.
enum class Drawing { Undrawn, Drawn };

// One loan typed into the form and run through the screens up to the print menu's Esc, on a
// program state of its own.
struct LoanRun {
  std::optional<std::string> problem;  // why the run fails, as the one line on `err` says it
  std::string printed;                 // the report's bytes, with BatchOutput::Report
  std::vector<SummaryField> summary;   // the figures, with BatchOutput::Summary
  // The loan and schedules as the screens left them, in the program state of the run.
  std::shared_ptr<const LoanState> loan;
};
LoanRun RunLoan(const BatchRequest& request, Drawing drawing = Drawing::Undrawn);

// Done: the report, CSV, JSON or page went to `out` (or the report to the printer destination,
// the page to its file). Failed: one line on `err` naming the field and text whose data failed, the
// Terms the form refused, or the fault in the figures or at the printer; nothing on `out`.
ExitStatus RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err,
                    Drawing drawing = Drawing::Undrawn);

}  // namespace vantrel
