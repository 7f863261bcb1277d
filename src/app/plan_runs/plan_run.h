#pragma once
// `vantrel plan` for one plan: its scenarios read from the options or a plan file, each computed
// by the ledger, and written as the request asks.
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/plan_command_line.h"
#include "plan/ledger.h"
#include "plan/plan.h"
#include "plan/plan_keys.h"

namespace vantrel {

// The plan RunPlan writes: of the request's options, or of its plan file, keeping the periods
// as `kept` says. Nothing when it is refused, with the one line on `err` and the status (Usage
// for a text, the file or the options, Failed for the ledger). `today` gives the default start.
std::optional<plan::Plan> RequestedPlan(const PlanRequest& request, plan::KeptPeriods kept,
                                        std::ostream& err, std::chrono::year_month_day today,
                                        ExitStatus& status);
// The same for a plan file's text, `shown` naming it in messages as a file's path would.
std::optional<plan::Plan> PlanOfFileText(std::string_view text, std::string_view shown,
                                         plan::KeptPeriods kept, std::ostream& err,
                                         std::chrono::year_month_day today, ExitStatus& status);

// Done; Failed when the ledger refused a scenario or the output could not be written; Usage
// when a text, the plan file or the options are refused (one line on `err` each time).
// `today` gives the default start; `width` the terminal's.
ExitStatus RunPlan(const PlanRequest& request, std::ostream& out, std::ostream& err,
                   std::chrono::year_month_day today, int width);

}  // namespace vantrel
