/*
 * Turns the program's arguments into a CommandLine that tells the caller whether to run, where
 * reports go and which status to exit with. ParseCommandLine reads from left to right, and the
 * first help or version request or error ends it at once, so later arguments go unread.
 */
#include "shell/command_line.h"

#include <string_view>

namespace vantrel {

namespace {

constexpr std::string_view kUsage =
    "Usage: vantrel [--printer DEST]\n"
    "       vantrel --help | --version\n"
    "\n"
    "Vantrel, a mortgage amortization calculator for an 80x25 terminal.\n"
    "\n"
    "Options:\n"
    "  --printer DEST  where the printed reports go:\n"
    "                    PATH        append to this file or printer device\n"
    "                                (default: vantrel.prn in the working directory)\n"
    "                    '|COMMAND'  hand each report to /bin/sh -c COMMAND on its\n"
    "                                standard input, for example '|lp'\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n";

CommandLine UsageError(std::ostream& err, std::string_view problem) {
  err << "vantrel: " << problem << " (try 'vantrel --help')\n";
  CommandLine result;
  result.run = false;
  result.exitStatus = kUsageErrorStatus;
  return result;
}

// Leaves exitStatus at CommandLine's default, where UsageError sets its own.
CommandLine EndsAt(std::ostream& out, std::string_view text) {
  out << text;
  CommandLine result;
  result.run = false;
  return result;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  CommandLine result;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return EndsAt(out, kUsage);
    if (argument == "--version") return EndsAt(out, "vantrel " VANTREL_VERSION "\n");
    if (argument != "--printer") {
      return UsageError(err, "unknown argument '" + std::string(argument) + "'");
    }
    if (i + 1 == argc) return UsageError(err, "--printer needs a destination");
    // The next argument is taken whatever it looks like: "--printer --help" makes "--help" the
    // destination.
    const std::string_view destination = argv[++i];
    if (destination.empty()) return UsageError(err, "--printer needs a destination");
    // The mark is a single char without a terminator, hence the explicit length 1. A lone "|" is
    // refused, while "|lp" passes with its mark still in front.
    if (destination == std::string_view(&kSpoolerMark, 1)) {
      return UsageError(err, "--printer '|' needs a command after the '|'");
    }
    // When the option is repeated, the last destination wins.
    result.printer = destination;
  }
  return result;
}

}  // namespace vantrel
