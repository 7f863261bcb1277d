/*
 * Reads the options after "afford", answers help at once, and otherwise collects the household's
 * and loan's texts, still unparsed, into an AffordRequest.
 */
#include "cli/afford_command_line.h"

#include "cli/option_table.h"
#include "cli/read_arguments.h"
#include "cli/usage_text.h"

namespace vantrel {

Request ParseAffordCommandLine(std::span<const char* const> arguments, std::ostream& out,
                               std::ostream& err) {
  ReadArguments read;
  if (const auto refused = ReadCommandLine(Command::Afford, arguments, nullptr, read)) {
    return Refused(Command::Afford, err, *refused);
  }
  if (Has(read.given, OptionId::Help)) {
    out << UsageText(Command::Afford);
    // A buffered write can fail as late as the flush, so the stream is tested after it.
    out.flush();
    if (out) return ExitRequest{ExitStatus::Done};
    return ExitRequest{
        WriteProblem(err, ExitStatus::Failed, "help could not be written to standard output")};
  }
  AffordRequest request;
  request.json = Has(read.given, OptionId::Json);
  for (const GivenOption& option : read.given) {
    // --json was taken as a flag above and has no afford_key to pass on.
    if (option.row->id != OptionId::AffordKey) continue;
    request.texts.push_back({option.row->afford_key, option.value, OptionName(*option.row)});
  }
  return request;
}

}  // namespace vantrel
