#include "cli/command_line.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "loan_entry/entry_checks.h"
#include "loan_entry/loan_fields.h"

namespace vantrel {

namespace {

// Writes a usage problem as one line, with the hint to --help.
std::nullopt_t UsageError(std::ostream& err, std::string_view problem) {
  WriteProblem(err, ExitStatus::Usage, std::string(problem) + " (try 'vantrel --help')");
  return std::nullopt;
}

constexpr std::string_view kUsage =
    "Usage: vantrel [--printer DEST]\n"
    "       vantrel --report N [--comparison] [--printer DEST] LOAN\n"
    "       vantrel --csv LOAN\n"
    "       vantrel --summary LOAN\n"
    "       vantrel --loans FILE (--summary | --summary-csv) [--jobs N]\n"
    "               [--first-line K]\n"
    "       vantrel --html [--output FILE] LOAN\n"
    "       vantrel plan ...   (a plan in whole cents with dates and scenarios:\n"
    "                           see 'vantrel plan --help')\n"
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
    "  --html          the loan, its totals, charts and both schedules as one\n"
    "                  self-contained HTML page\n"
    "  --output FILE   write the page to FILE instead of standard output\n"
    "\n"
    "Many loans:\n"
    "  --loans FILE    a CSV file (- for standard input) with a header row naming\n"
    "                  its columns, any of balance, terms, apr, payment, principals\n"
    "                  and monthly_amount; each cell is typed into its field as\n"
    "                  with the options of LOAN, an empty cell is left out; with\n"
    "                  --summary one JSON object a line for each row, with\n"
    "                  --summary-csv one CSV row for each row after a header row\n"
    "  --jobs N        loans computed at the same time (default: the online CPUs)\n"
    "  --first-line K  number the input's lines from K, its header; a piece of a\n"
    "                  larger book numbers its rows as in the whole book, and\n"
    "                  --summary-csv writes its header row only for K = 1\n"
    "\n"
    "LOAN:  --balance TEXT --terms TEXT --apr TEXT [--payment TEXT]\n"
    "       [--principals TEXT] [--monthly-amount TEXT]\n"
    "       each TEXT is typed into its field of the form and ended with Enter\n"
    "       (13 characters, 3 for Terms and Principals); without --payment the\n"
    "       offered payment is accepted; with --monthly-amount Principals is left\n"
    "       with Down and the amount typed into Monthly Amount\n"
    "\n"
    "Every option with a value also takes it as --name=VALUE, the way to give a\n"
    "text that begins with '-' or an empty one (--payment=). Each option at most\n"
    "once.\n"
    "\n"
    "Exit status: 0 done; 1 the form, the figures or the printer refused the loan\n"
    "(one line on standard error, nothing on standard output), or the terminal\n"
    "cannot be used; 2 usage error; 128 + N when signal N ends the program.\n"
    "With --loans: 1 when any row failed (its line names the problem), 2 for a\n"
    "usage error or a file that is not CSV (on standard error, with its line).\n";

enum class Option {
  LoanField,  // one of loan_entry/loan_fields.h, named by OptionSpec::field
  Report,
  Csv,
  Summary,
  Loans,
  SummaryCsv,
  Jobs,
  FirstLine,
  Html,
  OutputFile,
  Comparison,
  Printer,
  Help,
  Version,
};

enum class Kind {
  Field,   // a text typed into a field of the form
  Output,  // what to write without the screens
  Value,   // another option with a value
  Flag,    // an option without a value
};

struct OptionSpec {
  std::string_view name;  // without the leading "--"
  Option option = Option::LoanField;
  Kind kind = Kind::Field;
  const LoanField* field = nullptr;  // with Kind::Field
};

constexpr OptionSpec kOtherOptions[] = {
    {"report", Option::Report, Kind::Output},
    {"csv", Option::Csv, Kind::Output},
    {"summary", Option::Summary, Kind::Output},
    {"loans", Option::Loans, Kind::Value},
    {"summary-csv", Option::SummaryCsv, Kind::Output},
    {"jobs", Option::Jobs, Kind::Value},
    {"first-line", Option::FirstLine, Kind::Value},
    {"html", Option::Html, Kind::Output},
    {"output", Option::OutputFile, Kind::Value},
    {"comparison", Option::Comparison, Kind::Flag},
    {"printer", Option::Printer, Kind::Value},
    {"help", Option::Help, Kind::Flag},
    {"version", Option::Version, Kind::Flag},
};

// The loan's fields first, in the form's order, then the others.
constexpr auto kOptions = [] {
  std::array<OptionSpec, kLoanFields.size() + std::size(kOtherOptions)> options{};
  std::size_t place = 0;
  for (const LoanField& field : kLoanFields) {
    options[place++] = {field.option, Option::LoanField, Kind::Field, &field};
  }
  for (const OptionSpec& other : kOtherOptions) options[place++] = other;
  return options;
}();

// Threads enough for any machine; each holds one loan's program state.
constexpr int64_t kMostJobs = 1024;

// Line numbers stay exact for JSON readers that hold numbers as doubles.
constexpr int64_t kLastLineNumber = (int64_t{1} << 53) - 1;

int OnlineProcessors() {
  return static_cast<int>(std::clamp<long>(sysconf(_SC_NPROCESSORS_ONLN), 1, kMostJobs));
}

// A whole number from `lowest` to `highest`, digits only.
std::optional<int64_t> WholeNumber(std::string_view text, int64_t lowest, int64_t highest) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size() ||
      number < lowest || number > highest) {
    return std::nullopt;
  }
  return number;
}

// getopt_long answers with the option's place in kOptions, above every character code.
constexpr int kFirstOptionCode = 256;

// Each option by its place in kOptions.
using Place = std::size_t;

// The place of an option other than a loan field's.
Place PlaceOf(Option option) {
  return static_cast<Place>(
      std::find_if(kOptions.begin(), kOptions.end(),
                   [option](const OptionSpec& entry) { return entry.option == option; }) -
      kOptions.begin());
}

std::string NameOf(Place place) {
  return "--" + std::string(kOptions[place].name);
}
std::string NameOf(Option option) {
  return NameOf(PlaceOf(option));
}

bool TakesValue(const OptionSpec& entry) {
  return entry.kind == Kind::Field || entry.kind == Kind::Value || entry.option == Option::Report;
}

// Each given option, by its place, and its value ("" for a flag).
using Given = std::map<Place, std::string>;

CommandLine Exit(ExitStatus status) {
  CommandLine line;
  line.run = CommandLine::Run::Exit;
  line.exit_status = status;
  return line;
}

CommandLine Refused(std::ostream& err, std::string_view problem) {
  UsageError(err, problem);
  return Exit(ExitStatus::Usage);
}

// --help and --version answer wherever they stand, whatever else is given; what they write must
// reach standard output, or the command fails.
std::optional<CommandLine> HelpOrVersion(int argc, const char* const* argv, std::ostream& out,
                                         std::ostream& err) {
  const std::optional<HelpOrVersionAnswer> answer = HelpOrVersionOf(argc, argv);
  if (!answer) return std::nullopt;
  out << answer->text;
  out.flush();
  if (out) return Exit(ExitStatus::Done);
  return Exit(WriteProblem(err, ExitStatus::Failed, UnwrittenAnswerProblem(*answer)));
}

// The options whose names begin with an abbreviation, for a message when it names several.
std::string Candidates(std::string_view abbreviation) {
  std::string names;
  for (const OptionSpec& entry : kOptions) {
    if (!entry.name.starts_with(abbreviation)) continue;
    names += names.empty() ? "" : ", ";
    names += "--" + std::string(entry.name);
  }
  return names;
}

std::string UnknownProblem(std::string_view argument) {
  if (argument.starts_with("--")) {
    const std::string_view name = argument.substr(2, argument.find('=') - 2);
    const std::string candidates = Candidates(name);
    if (!name.empty() && candidates.find(',') != std::string::npos) {
      return "'" + Excerpt(argument) + "' could be any of " + candidates;
    }
  }
  return "unknown argument '" + Excerpt(argument) + "'";
}

std::optional<std::string> PrinterProblem(std::string_view destination) {
  if (destination.empty()) return "--printer needs a destination";
  if (destination == std::string_view(&kSpoolerMark, 1)) {
    return "--printer '|' needs a command after the '|'";
  }
  return std::nullopt;
}

std::optional<int> ReportNumber(std::string_view text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '5') return std::nullopt;
  return text[0] - '0';
}

std::optional<std::string> ValueOf(const Given& given, Place place) {
  const auto found = given.find(place);
  if (found == given.end()) return std::nullopt;
  return found->second;
}
std::optional<std::string> ValueOf(const Given& given, Option option) {
  return ValueOf(given, PlaceOf(option));
}

bool Has(const Given& given, Option option) {
  return given.contains(PlaceOf(option));
}

bool GivenAny(const Given& given, Kind kind) {
  return std::any_of(given.begin(), given.end(),
                     [kind](const auto& entry) { return kOptions[entry.first].kind == kind; });
}

// Reads every option in turn with getopt_long; a problem ends the reading at once.
std::optional<Given> ReadOptions(int argc, const char* const* argv, std::ostream& err) {
  std::vector<option> long_options;
  // getopt_long wants texts ended by a zero, which the names' string views are.
  for (const OptionSpec& entry : kOptions) {
    const int code = kFirstOptionCode + static_cast<int>(&entry - kOptions.data());
    long_options.push_back(
        {entry.name.data(), TakesValue(entry) ? required_argument : no_argument, nullptr, code});
  }
  long_options.push_back({nullptr, 0, nullptr, 0});
  // getopt_long reorders only the pointers, never the texts they point to.
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(const_cast<char*>(argv[i]));
  arguments.push_back(nullptr);

  Given given;
  opterr = 0;  // the messages are ours
  optind = 0;  // read afresh from the first argument
  // "+": the first argument that is not an option ends the options; ":": a missing value is
  // told apart from an unknown option.
  for (;;) {
    const int code = getopt_long(argc, arguments.data(), "+:", long_options.data(), nullptr);
    if (code == -1) break;
    const char* argument = arguments[static_cast<std::size_t>(optind - 1)];
    if (code == '?') {
      // optopt names a known long option given a value it does not take, or an unknown short
      // option's letter; 0 an unknown or ambiguous long option.
      if (optopt >= kFirstOptionCode) {
        return UsageError(
            err, NameOf(static_cast<Place>(optopt - kFirstOptionCode)) + " takes no value");
      }
      if (optopt != 0) return UsageError(err, UnknownProblem(std::string("-") + char(optopt)));
      return UsageError(err, UnknownProblem(argument));
    }
    const auto place = static_cast<Place>((code == ':' ? optopt : code) - kFirstOptionCode);
    const OptionSpec& entry = kOptions[place];
    const std::string name = NameOf(place);
    if (code == ':') return UsageError(err, name + " needs a value");
    if (given.contains(place)) return UsageError(err, name + " is given twice");
    std::string value;
    if (TakesValue(entry)) {
      value = optarg;
      // A value of its own must look like one; "--name=VALUE" takes any text, even "" or "--5".
      const bool separate = optarg == argument;
      if (separate && (value.empty() || value.starts_with("--"))) {
        return UsageError(err, name + " needs a value");
      }
    }
    if (entry.kind == Kind::Field) {
      if (const auto problem = TypedTextProblem(name, value)) return UsageError(err, *problem);
      // The text itself is the problem, not the command's form: no hint to --help.
      if (const auto problem = MisreadProblem(name, value)) {
        WriteProblem(err, ExitStatus::Usage, *problem);
        return std::nullopt;
      }
    }
    given.emplace(place, value);
  }
  if (optind < argc) return UsageError(err, UnknownProblem(argv[optind]));
  return given;
}

CommandLine ScreensLine(const Given& given, std::ostream& err) {
  CommandLine line;
  if (const auto destination = ValueOf(given, Option::Printer)) {
    if (const auto problem = PrinterProblem(*destination)) return Refused(err, *problem);
    line.printer = *destination;
  }
  return line;
}

CommandLine BatchLine(const Given& given, std::ostream& err) {
  const auto outputs = std::count_if(given.begin(), given.end(), [](const auto& entry) {
    return kOptions[entry.first].kind == Kind::Output;
  });
  if (outputs == 0) return Refused(err, "one of --report, --csv, --summary and --html is needed");
  if (outputs > 1) {
    return Refused(err, "only one of --report, --csv, --summary and --html can be given");
  }
  for (Place place = 0; place < kOptions.size(); ++place) {
    const LoanField* field = kOptions[place].field;
    if (field != nullptr && field->needed && !given.contains(place)) {
      return Refused(err, NameOf(place) + " is needed");
    }
  }

  CommandLine line;
  line.run = CommandLine::Run::Batch;
  BatchRequest& request = line.batch;
  if (const auto report = ValueOf(given, Option::Report)) {
    const std::optional<int> number = ReportNumber(*report);
    if (!number) return Refused(err, "--report needs a number from 1 to 5");
    request.output = BatchOutput::Report;
    request.report = *number;
  } else {
    request.output = Has(given, Option::Csv)    ? BatchOutput::Csv
                     : Has(given, Option::Html) ? BatchOutput::Html
                                                : BatchOutput::Summary;
    if (Has(given, Option::Comparison)) return Refused(err, "--comparison goes with --report");
    if (Has(given, Option::Printer)) return Refused(err, "--printer goes with --report");
  }
  if (const auto file = ValueOf(given, Option::OutputFile)) {
    if (request.output != BatchOutput::Html) return Refused(err, "--output goes with --html");
    if (file->empty()) return Refused(err, "--output needs a file name");
    request.output_file = *file;
  }
  request.comparison = Has(given, Option::Comparison);
  if (const auto destination = ValueOf(given, Option::Printer)) {
    if (const auto problem = PrinterProblem(*destination)) return Refused(err, *problem);
    request.printer = *destination;
  }

  for (const auto& [place, value] : given) {
    if (const LoanField* field = kOptions[place].field) request.loan.*field->text = value;
  }
  if (const auto problem = PayFasterProblem(request.loan, "--", &LoanField::option)) {
    return Exit(WriteProblem(err, ExitStatus::Usage, *problem));
  }
  return line;
}

// The options that belong to a book of loans alone.
bool AsksForLoanBook(const Given& given) {
  return std::any_of(given.begin(), given.end(), [](const auto& entry) {
    const Option option = kOptions[entry.first].option;
    return option == Option::Loans || option == Option::SummaryCsv || option == Option::Jobs ||
           option == Option::FirstLine;
  });
}

CommandLine LoanBookLine(const Given& given, std::ostream& err) {
  for (const Option option : {Option::SummaryCsv, Option::Jobs, Option::FirstLine}) {
    if (Has(given, option) && !Has(given, Option::Loans)) {
      return Refused(err, NameOf(option) + " goes with --loans");
    }
  }
  for (const auto& [place, value] : given) {
    const Option option = kOptions[place].option;
    if (kOptions[place].kind == Kind::Field) {
      return Refused(err,
                     NameOf(place) + " cannot be given with --loans: the loans come from the file");
    }
    if (option == Option::Report || option == Option::Csv || option == Option::Comparison ||
        option == Option::Printer || option == Option::Html || option == Option::OutputFile) {
      return Refused(err, NameOf(option) + " cannot be given with --loans");
    }
  }
  const bool json = Has(given, Option::Summary);
  if (json == Has(given, Option::SummaryCsv)) {
    return Refused(err, "--loans needs one of --summary and --summary-csv");
  }

  CommandLine line;
  line.run = CommandLine::Run::LoanBook;
  LoanBookRequest& request = line.loan_book;
  request.path = *ValueOf(given, Option::Loans);
  if (request.path.empty()) return Refused(err, "--loans needs a file, or - for standard input");
  request.output = json ? LoanBookOutput::JsonLines : LoanBookOutput::Csv;
  if (const auto problem =
          ReadBookPlace(ValueOf(given, Option::Jobs), ValueOf(given, Option::FirstLine),
                        request.jobs, request.first_line)) {
    return Refused(err, *problem);
  }
  return line;
}

}  // namespace

std::optional<std::string> ReadBookPlace(const std::optional<std::string>& jobs_text,
                                         const std::optional<std::string>& first_line_text,
                                         int& jobs, int64_t& first_line) {
  jobs = OnlineProcessors();
  if (jobs_text) {
    const auto number = WholeNumber(*jobs_text, 1, kMostJobs);
    if (!number) return "--jobs needs a number from 1 to " + std::to_string(kMostJobs);
    jobs = static_cast<int>(*number);
  }
  first_line = 1;
  if (first_line_text) {
    const auto number = WholeNumber(*first_line_text, 1, kLastLineNumber);
    if (!number) return "--first-line needs a line number from 1";
    first_line = *number;
  }
  return std::nullopt;
}

std::optional<HelpOrVersionAnswer> HelpOrVersionOf(int argc, const char* const* argv) {
  if (argc > 1 && std::string_view(argv[1]) == "plan") return std::nullopt;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return HelpOrVersionAnswer{"help", kUsage};
    if (argument == "--version")
      return HelpOrVersionAnswer{"version", "vantrel " VANTREL_VERSION "\n"};
  }
  return std::nullopt;
}

std::string UnwrittenAnswerProblem(const HelpOrVersionAnswer& answer) {
  return std::string(answer.option) + " could not be written to standard output";
}

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  if (argc > 1 && std::string_view(argv[1]) == "plan") {
    CommandLine line;
    line.plan = ParsePlanCommandLine(argc, argv, out, err);
    if (line.plan.run == PlanCommandLine::Run::Exit) return Exit(line.plan.exit_status);
    line.run = CommandLine::Run::Plan;
    return line;
  }
  if (auto answered = HelpOrVersion(argc, argv, out, err)) return *answered;
  const std::optional<Given> given = ReadOptions(argc, argv, err);
  if (!given) return Exit(ExitStatus::Usage);
  if (AsksForLoanBook(*given)) return LoanBookLine(*given, err);
  // Any option of the loan or of its output asks for a run without the screens.
  if (GivenAny(*given, Kind::Field) || GivenAny(*given, Kind::Output) ||
      Has(*given, Option::Comparison) || Has(*given, Option::OutputFile)) {
    return BatchLine(*given, err);
  }
  return ScreensLine(*given, err);
}

}  // namespace vantrel
