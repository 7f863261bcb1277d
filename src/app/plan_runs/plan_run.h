#pragma once
// `vantrel plan` for one plan: its scenarios read from the options or a plan file, each computed
// by the ledger, and written as the request asks.
#include <chrono>
#include <ostream>
#include <string>

#include "cli/exit_status.h"
#include "cli/plan_command_line.h"
#include "plan/plan_keys.h"

namespace vantrel {

// What the user reads for a refused text: where it was given, the text (as Excerpt quotes it)
// and what was expected.
std::string RefusalMessage(const plan::TextRefusedAt& refused);

// Done; Failed when the ledger refused a scenario or the output could not be written; Usage
// when a text, the plan file or the options are refused (one line on `err` each time).
// `today` gives the default start; `width` the terminal's.
ExitStatus RunPlan(const PlanRequest& request, std::ostream& out, std::ostream& err,
                   std::chrono::year_month_day today, int width);

}  // namespace vantrel
