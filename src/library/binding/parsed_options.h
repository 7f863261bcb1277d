#pragma once
// Options read by the command line's own parser, for the library: a plan's or a loan's texts go
// through the same reading, checks and messages as on the command line.
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/plan_command_line.h"

namespace vantrel {

// A refusal: the status the command line would end with and its one line, without the line end.
struct Refusal {
  ExitStatus status = ExitStatus::Usage;
  std::string message;
};

// The line `err` received (its line end taken off).
std::string MessageOf(const std::string& err);

// `vantrel plan ARGUMENTS...` read (without "plan"): the plan's request, or its refusal.
std::optional<PlanRequest> ParsedPlanRequest(const std::vector<std::string>& arguments,
                                             Refusal& refusal);

// `vantrel ARGUMENTS...` read as a run without the screens: its request, or its refusal.
std::optional<BatchRequest> ParsedBatchRequest(const std::vector<std::string>& arguments,
                                               Refusal& refusal);

// What `vantrel plan --help` writes: every option of a plan.
std::string PlanHelp();

}  // namespace vantrel
