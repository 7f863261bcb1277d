#pragma once
// The reference a loan computed from its texts is held to: the loan typed into the real form by
// prepared keys on a whole program, the real viewer computing the schedules and its totals windows
// showing the figures, the real print menu printing the report, all drawn on the in-memory screen
// as a terminal would show them. What it writes goes through the same writers as RunBatch.
#include <ostream>

#include "cli/command_line.h"
#include "cli/exit_status.h"

namespace vantrel::testing {

// As RunBatch, with the loan's figures, faults and report from the screens.
ExitStatus RunKeyedBatch(const BatchRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vantrel::testing
