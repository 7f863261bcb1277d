#pragma once
// A loan of the first model as the library computes it: its field texts read as the command
// line reads its options, and what the command line writes for it.
#include <optional>
#include <string>
#include <vector>

#include "binding/parsed_options.h"
#include "cli/command_line.h"
#include "words/loan_fields.h"

namespace vantrel {

// The request for the loan with the options of an output ({"--summary"}, {"--csv"},
// {"--report=1", "--comparison"}), refused as the command line refuses the same options.
std::optional<BatchRequest> LoanRequestOf(const LoanTexts& texts,
                                          const std::vector<std::string>& output, Refusal& refusal);

// The bytes the command line writes for the request (a report, the CSV schedules or the
// summary), or why it fails. The one place the library computes a loan.
std::optional<std::string> LoanOutput(const BatchRequest& request, Refusal& refusal);

}  // namespace vantrel
