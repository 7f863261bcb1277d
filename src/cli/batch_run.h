#pragma once
// A run without the screens on the terminal: the loan is typed into the real form by prepared
// keys, the real viewer computes and shows the schedules, the real print menu prints the report;
// then what the options ask for is written out.
#include <ostream>

#include "cli/command_line.h"

namespace vantrel {

inline constexpr int kBatchFailureStatus = 1;

// Returns the exit status. 0: the report, CSV or JSON went to `out` (or the report to the
// printer destination). 1: one line on `err` naming the field and text whose data failed, the
// Terms the form refused, or the fault in the figures or at the printer; nothing on `out`.
int RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vantrel
