#pragma once
// `vantrel plan ...`: a plan given as options (the base, then scenarios each after --vs NAME),
// as a TOML file, or a book of plans one a CSV row; and what to write for it.
#include <ostream>
#include <span>

#include "cli/exit_status.h"
#include "cli/option_table.h"
#include "cli/requests.h"
#include "plan/scenario_terms.h"

namespace vantrel {

// How the plan's messages name a key that no text was given for: as its option.
inline constexpr plan::KeyNaming kPlanOptionNaming{PlanOptionName, ""};

// Reads `vantrel plan`'s options, the arguments after "plan": a PlanRequest, a PlanBookRequest
// or an ExitRequest. Help goes to `out`, a usage problem to `err` as one line.
Request ParsePlanCommandLine(std::span<const char* const> arguments, std::ostream& out,
                             std::ostream& err);

}  // namespace vantrel
