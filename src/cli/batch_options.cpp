/*
 * Tells whether a command line asks for a run without the screens, and reads such a line into a
 * request. Parsing first collects each option and its text in one map, refusing unknown names,
 * repeats and missing values, and then checks how the options fit together. The loan's texts are
 * filled in last, when the needed ones are known to be there. The option lists decide both which
 * names are known and whether a name takes a value.
 */
#include "cli/batch_options.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <span>
#include <sstream>
#include <string_view>

#include "cli/command_line.h"

namespace vantrel {

namespace {

using Options = std::span<const std::string_view>;

constexpr std::string_view kLoanOptions[] = {"--balance", "--terms",      "--apr",
                                             "--payment", "--principals", "--monthly-amount"};
constexpr std::string_view kOutputOptions[] = {"--report", "--csv", "--summary"};
// An option listed here takes the next argument as its value; one in kFlagOptions stands alone. A
// name in neither list is refused as unknown, so a new option needs a place in one of them.
constexpr std::string_view kValueOptions[] = {"--balance", "--terms",      "--apr",
                                              "--payment", "--principals", "--monthly-amount",
                                              "--report",  "--printer"};
constexpr std::string_view kFlagOptions[] = {"--csv", "--summary", "--comparison"};
constexpr std::string_view kRequiredOptions[] = {"--balance", "--terms", "--apr"};

bool IsOneOf(Options options, std::string_view name) {
  return std::find(options.begin(), options.end(), name) != options.end();
}

// Each given option and its value ("" for a flag).
using Given = std::map<std::string, std::string, std::less<>>;

// A control character would not be typed as text: the form would take it as Enter, Esc or an
// editing key.
bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // The bytes of a UTF-8 character beyond ASCII are above 127; in a signed char they would be
    // negative and pass for codes below 32.
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127;
  });
}

// A next argument that begins with "--" is taken as the next option, its value forgotten; "-5" is
// accepted as a value.
bool IsMissingValue(int argc, const char* const* argv, int index) {
  if (index >= argc) return true;
  const std::string_view value = argv[index];
  return value.empty() || value.starts_with("--");
}

std::optional<std::string> ValueOf(const Given& given, std::string_view name) {
  const auto found = given.find(name);
  if (found == given.end()) return std::nullopt;
  return found->second;
}

// Just one character from 1 to 5 passes, so "03" and "6" give nothing.
std::optional<int> ReportNumber(std::string_view text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '5') return std::nullopt;
  return text[0] - '0';
}

// The destination is read by the screens' own option parser, so that both runs take the same.
std::optional<std::string> PrinterDestination(const std::string& destination, std::ostream& err) {
  // The first entry stands for the program's name, so the option begins at index 1.
  const char* const arguments[] = {"vantrel", "--printer", destination.c_str()};
  std::ostringstream unused;
  const CommandLine line = ParseCommandLine(3, arguments, unused, err);
  if (!line.run) return std::nullopt;
  return line.printer;
}

}  // namespace

// --printer alone does not count, since the run with the screens takes it too.
bool IsBatchCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (IsOneOf(kLoanOptions, argument) || IsOneOf(kOutputOptions, argument) ||
        argument == "--comparison") {
      return true;
    }
  }
  return false;
}

std::optional<BatchRequest> ParseBatchOptions(int argc, const char* const* argv,
                                              std::ostream& err) {
  Given given;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool takes_value = IsOneOf(kValueOptions, argument);
    if (!takes_value && !IsOneOf(kFlagOptions, argument)) {
      return UsageError(err, "unknown argument '" + argument + "'");
    }
    if (given.contains(argument)) return UsageError(err, argument + " is given twice");
    std::string value;
    if (takes_value) {
      if (IsMissingValue(argc, argv, i + 1)) return UsageError(err, argument + " needs a value");
      // Stepping past the value keeps the loop from reading it as an option.
      value = argv[++i];
      if (HasControlCharacter(value)) {
        return UsageError(err, argument + " holds a control character");
      }
    }
    given.emplace(argument, value);
  }

  // Exactly one output passes the two checks below, which lets the later choice take the absence
  // of --report and --csv as --summary.
  const auto outputs = std::count_if(std::begin(kOutputOptions), std::end(kOutputOptions),
                                     [&](std::string_view name) { return given.contains(name); });
  if (outputs == 0) return UsageError(err, "one of --report, --csv and --summary is needed");
  if (outputs > 1) return UsageError(err, "only one of --report, --csv and --summary can be given");
  for (std::string_view name : kRequiredOptions) {
    if (!given.contains(name)) return UsageError(err, std::string(name) + " is needed");
  }

  BatchRequest request;
  if (const auto report = ValueOf(given, "--report")) {
    const std::optional<int> number = ReportNumber(*report);
    if (!number) return UsageError(err, "--report needs a number from 1 to 5");
    request.output = BatchOutput::Report;
    request.report = *number;
  } else {
    request.output = given.contains("--csv") ? BatchOutput::Csv : BatchOutput::Summary;
    if (given.contains("--comparison")) return UsageError(err, "--comparison goes with --report");
    if (given.contains("--printer")) return UsageError(err, "--printer goes with --report");
  }
  request.comparison = given.contains("--comparison");
  if (const auto destination = ValueOf(given, "--printer")) {
    request.printer = PrinterDestination(*destination, err);
    if (!request.printer) return std::nullopt;
  }

  LoanTexts& loan = request.loan;
  // The check of the needed options guarantees that these three have a value to dereference; the
  // other three stay unset when they were not given.
  loan.balance = *ValueOf(given, "--balance");
  loan.terms = *ValueOf(given, "--terms");
  loan.apr = *ValueOf(given, "--apr");
  loan.payment = ValueOf(given, "--payment");
  loan.principals = ValueOf(given, "--principals");
  loan.monthly_amount = ValueOf(given, "--monthly-amount");
  return request;
}

}  // namespace vantrel
