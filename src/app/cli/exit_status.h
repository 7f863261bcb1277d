#pragma once
// The one error model of the command line: how every mode ends, and the one line that tells why.
#include <ostream>
#include <string>
#include <string_view>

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

// A text as it can stand in a message: control characters and bytes that are not UTF-8 are
// written as escapes (\n, \t, \x1b), so that nothing of it acts on the terminal.
std::string Printable(std::string_view text);

// A text that a message quotes: its first 60 characters, as Printable shows them, and "..."
// where it goes on, so that a header name of megabytes gives a line that still fits a screen.
std::string Excerpt(std::string_view text);

}  // namespace vantrel
