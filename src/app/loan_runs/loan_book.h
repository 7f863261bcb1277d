#pragma once
// A book of loans, one a row of a CSV file, each run as the single-loan --summary runs it, on
// worker threads of their own; one summary a row written in the order of the rows.
#include <ostream>

#include "cli/command_line.h"
#include "cli/exit_status.h"

namespace vantrel {

// Done when every row was summed up; Failed when a row failed (its line in the output says why)
// or the output could not be written; Usage when the file cannot be read or is not CSV, or its
// header names no loan (one line on `err`). The descriptor `in` is read for the path "-".
ExitStatus RunLoanBook(const LoanBookRequest& request, int in, std::ostream& out,
                       std::ostream& err);

}  // namespace vantrel
