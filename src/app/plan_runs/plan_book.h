#pragma once
// A book of plans, one a row of a CSV file whose header names its columns like the plan's
// options; each row computed by the ledger, one summary a row written in the order of the rows,
// as --loans runs its rows (batch/csv_book.h).
#include <chrono>
#include <ostream>

#include "cli/exit_status.h"
#include "cli/plan_command_line.h"

namespace vantrel {

// Done when every row was computed; Failed when a row failed (its line in the output says why)
// or the output could not be written; Usage when the file cannot be read or is not CSV, or its
// header names a column no plan has or lacks amount, rate or term (one line on `err`). The
// descriptor `in` is read for "-". `today` gives the default start of rows without one.
ExitStatus RunPlanBook(const PlanBookRequest& request, int in, std::ostream& out, std::ostream& err,
                       std::chrono::year_month_day today);

}  // namespace vantrel
