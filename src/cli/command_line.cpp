/*
 * Reads the command line in two passes: the first looks for a help or version request, the second
 * accepts nothing but --printer and its destination. Every way of ending early returns a result
 * with run set to false, and exit_status then tells an answered request from a usage error.
 * Problems are worded through one function, so they all reach the error stream in the same form.
 */
#include "cli/command_line.h"

#include <string_view>

namespace vantrel {

namespace {

// The limits and exit statuses in this text are typed by hand, so a change to kUsageErrorStatus,
// for instance, has to be repeated here.
constexpr std::string_view kUsage =
    "Usage: vantrel [--printer DEST]\n"
    "       vantrel --report N [--comparison] [--printer DEST] LOAN\n"
    "       vantrel --csv LOAN\n"
    "       vantrel --summary LOAN\n"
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
    "  --version       show the version and exit\n"
    "\n"
    "Without the screens:\n"
    "  --report N      write report N (1 to 5, as in the print menu) to standard\n"
    "                  output, CR LF line ends; with --printer DEST to DEST instead\n"
    "  --comparison    answer Yes to report 1's question (default: No)\n"
    "  --csv           both schedules as CSV (RFC 4180, CR LF), one row per month\n"
    "  --summary       the loan and the figures of both totals windows as JSON\n"
    "\n"
    "LOAN:  --balance TEXT --terms TEXT --apr TEXT [--payment TEXT]\n"
    "       [--principals TEXT] [--monthly-amount TEXT]\n"
    "       each TEXT is typed into its field of the form and ended with Enter\n"
    "       (13 characters, 3 for Terms and Principals); without --payment the\n"
    "       offered payment is accepted; with --monthly-amount Principals is left\n"
    "       with Down and the amount typed into Monthly Amount\n"
    "\n"
    "Exit status: 0 done; 1 the form, the figures or the printer refused the loan\n"
    "(one line on standard error, nothing on standard output), or the terminal\n"
    "cannot be used; 2 usage error; 128 + N when signal N ends the program.\n";

CommandLine Refused(std::ostream& err, std::string_view problem) {
  UsageError(err, problem);
  CommandLine result;
  result.run = false;
  result.exit_status = kUsageErrorStatus;
  return result;
}

// exit_status keeps its default of 0, so an answered request counts as success.
CommandLine EndsAt(std::ostream& out, std::string_view text) {
  out << text;
  CommandLine result;
  result.run = false;
  return result;
}

}  // namespace

// The nullopt result lets a function that returns any std::optional report the problem and give up
// in one return statement; Refused ignores it.
std::nullopt_t UsageError(std::ostream& err, std::string_view problem) {
  err << "vantrel: " << problem << " (try 'vantrel --help')\n";
  return std::nullopt;
}

// Position and context do not matter: in "--printer --help" the second word counts as a request
// for help, just as in the first pass of ParseCommandLine.
bool AsksForHelpOrVersion(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "--version") return true;
  }
  return false;
}

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  // --help and --version answer wherever they stand, whatever else is given.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return EndsAt(out, kUsage);
    // The literals are joined at compile time, so VANTREL_VERSION must be a string literal macro.
    if (argument == "--version") return EndsAt(out, "vantrel " VANTREL_VERSION "\n");
  }
  CommandLine result;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Options of a run without the screens, such as --report, are unknown here as well.
    if (argument != "--printer") {
      return Refused(err, "unknown argument '" + std::string(argument) + "'");
    }
    // Checked before argv is read again: argv[argc] is null, and a string_view cannot be made from
    // that.
    if (i + 1 == argc) return Refused(err, "--printer needs a destination");
    // Stepping i past the destination keeps the loop from reading it as an argument of its own.
    const std::string_view destination = argv[++i];
    if (destination.empty()) return Refused(err, "--printer needs a destination");
    if (destination == std::string_view(&kSpoolerMark, 1)) {
      return Refused(err, "--printer '|' needs a command after the '|'");
    }
    // A repeated --printer overwrites the earlier one, so the last wins; with none, the default
    // path stays.
    result.printer = destination;
  }
  return result;
}

}  // namespace vantrel
