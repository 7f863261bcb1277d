#pragma once
// The command line, read before the screen is touched: the printer of the interactive program,
// or a loan given as the texts of its fields and what to write for it without the screens, or a
// book of loans, or `vantrel plan`'s plan or book of plans.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/book_options.h"
#include "cli/exit_status.h"
#include "cli/requests.h"
#include "loan_entry/entry_checks.h"

namespace vantrel {

// What --help or --version writes, standing anywhere among the options (the first of them
// answers; not in `vantrel plan`, which has its own): the option without its dashes and the
// text. For main to write before it makes any stream.
struct HelpOrVersionAnswer {
  std::string_view option;
  std::string text;
};
std::optional<HelpOrVersionAnswer> HelpOrVersionOf(int argc, const char* const* argv);
// The problem when that text could not be written to standard output.
std::string UnwrittenAnswerProblem(const HelpOrVersionAnswer& answer);

// Reads the options (cli/option_table.h); help and version go to `out`, a usage problem goes to
// `err` as one line.
Request ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace vantrel
