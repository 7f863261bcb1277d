#pragma once
// The one error model of the command line: how every mode ends, and the one line that tells why.
#include <ostream>
#include <string>
#include <string_view>

#include "plan/plan_keys.h"
#include "text/quoted_text.h"

namespace vantrel {

// The program's exit statuses, the same for every mode. A signal that ends the program on the
// terminal gives 128 + its number instead (terminal/signals.h).
enum class ExitStatus {
  Done = 0,    // what was asked for is done
  Failed = 1,  // the form, the figures, the printer or the output refused it, or a row failed
  Usage = 2,   // the command line, or the loan book's file, is not what the program reads
};

// The status as the process returns it.
int ExitCode(ExitStatus status);

// Writes one line on `err`, the program's name and the problem as Printable shows it, and gives
// back `status`: the only writer of the program's messages, for every mode and for main().
ExitStatus WriteProblem(std::ostream& err, ExitStatus status, std::string_view problem);

// What the user reads for a plan's refused text: where it was given, the text (as Excerpt
// quotes it) and what was expected.
std::string RefusalMessage(const plan::TextRefusedAt& refused);

}  // namespace vantrel
