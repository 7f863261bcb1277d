#pragma once
// A run without the screens on the terminal: the loan is typed into the real form by prepared
// keys, the real viewer computes and shows the schedules, the real print menu prints the report;
// then what the options ask for is written out.
#include <optional>
#include <ostream>
#include <string>

#include <vector>

#include "cli/command_line.h"
#include "cli/summary_json.h"
#include "loan/loan_state.h"

namespace vantrel {

inline constexpr int kBatchFailureStatus = 1;

// One loan typed into the form and run through the screens up to the print menu's Esc, on a
// program state of its own.
struct LoanRun {
  std::optional<std::string> problem;  // why the run fails, as the one line on `err` says it
  std::string printed;                 // the report's bytes, with BatchOutput::Report
  std::vector<SummaryField> summary;   // the figures, with BatchOutput::Summary
  LoanState loan;                      // the loan and schedules as the screens left them
};
LoanRun RunLoan(const BatchRequest& request);

// Returns the exit status. 0: the report, CSV or JSON went to `out` (or the report to the
// printer destination). 1: one line on `err` naming the field and text whose data failed, the
// Terms the form refused, or the fault in the figures or at the printer; nothing on `out`.
int RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vantrel
