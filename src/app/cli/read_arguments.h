#pragma once
// The arguments read against the option table, as every command of Vantrel takes them:
// --name VALUE and --name=VALUE, a name shortened as long as it names one option, "--" ending
// the options. `vantrel` and `vantrel afford` end their options at the first other argument and
// take each option once; `vantrel plan` takes its options in any order around its operand, in
// the order given.
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"
#include "cli/requests.h"

namespace vantrel {

// One option as given, and its text ("" for a flag without one).
struct GivenOption {
  const OptionRow* row;
  std::string value;
};

struct ReadArguments {
  std::vector<GivenOption> given;     // in the order given
  std::vector<std::string> operands;  // with Command::Plan
};

// What the command line is refused for; `hint` adds the way to the usage, which a text at
// fault (not the command's form) goes without.
struct UsageProblem {
  std::string problem;
  bool hint = true;
};

// Refuses an option as it is read, before the arguments after it are.
using OptionCheck = std::function<std::optional<UsageProblem>(const GivenOption&)>;

// Reads `arguments` (those after the command's name) with the options of `command`; the first
// problem ends the reading.
std::optional<UsageProblem> ReadCommandLine(Command command, std::span<const char* const> arguments,
                                            const OptionCheck& check, ReadArguments& read);

// The text of the option `id` where given.
std::optional<std::string> ValueOf(const std::vector<GivenOption>& given, OptionId id);
bool Has(const std::vector<GivenOption>& given, OptionId id);
bool Has(const std::vector<GivenOption>& given, const OptionRow& row);

// Writes the refusal as the usage error of `command` and asks for that end.
ExitRequest Refused(Command command, std::ostream& err, const UsageProblem& refusal);

// "unknown argument '...'", or for a shortened name that several options begin with, which
// ones (with Command::Vantrel and Command::Afford).
std::string UnknownProblem(Command command, std::string_view argument);

}  // namespace vantrel
