/*
 * Turns the arguments into one Request: the screens, a single loan, a book of loans, or what the
 * `plan` and `afford` parsers give back. ParseCommandLine hands those two words on first, then
 * answers help or version, then reads the options and sorts them into the table's order, on which
 * the later checks rely for what they name first. The `takes` and `selects` bits of the given rows
 * decide which builder runs, and it checks the combination as it builds. A refusal is written to
 * `err` at once and comes back as an ExitRequest.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/afford_command_line.h"
#include "cli/option_table.h"
#include "cli/plan_command_line.h"
#include "cli/read_arguments.h"
#include "cli/usage_text.h"

namespace vantrel {

namespace {

constexpr Command kVantrel = Command::Vantrel;

ExitRequest Refused(std::ostream& err, std::string problem) {
  return Refused(kVantrel, err, {std::move(problem)});
}

std::string NameOf(OptionId id) {
  return OptionName(RowOf(kVantrel, id));
}

// --help and --version answer wherever they stand, whatever else is given; what they write must
// reach standard output, or the command fails.
std::optional<ExitRequest> HelpOrVersion(int argc, const char* const* argv, std::ostream& out,
                                         std::ostream& err) {
  const std::optional<HelpOrVersionAnswer> answer = HelpOrVersionOf(argc, argv);
  if (!answer) return std::nullopt;
  out << answer->text;
  // Buffered text may fail as late as here, so the stream is tested after the flush: help sent to
  // a full disk ends with Failed, not Done.
  out.flush();
  if (out) return ExitRequest{ExitStatus::Done};
  return ExitRequest{WriteProblem(err, ExitStatus::Failed, UnwrittenAnswerProblem(*answer))};
}

// A loan's text is refused as it is read, before the options after it.
std::optional<UsageProblem> CheckTypedText(const GivenOption& given) {
  // Options that fill no loan field, such as --printer, are checked later by the builder that uses
  // them.
  if (given.row->field == nullptr) return std::nullopt;
  const std::string name = OptionName(*given.row);
  if (const auto problem = TypedTextProblem(name, given.value)) return UsageProblem{*problem};
  // The text itself is the problem, not the command's form: no hint to --help.
  if (const auto problem = MisreadProblem(name, given.value)) return UsageProblem{*problem, false};
  return std::nullopt;
}

std::optional<std::string> PrinterProblem(std::string_view destination) {
  if (destination.empty()) return "--printer needs a destination";
  // The mark is a single char with no terminating zero, so the view is given its length.
  if (destination == std::string_view(&kSpoolerMark, 1)) {
    return "--printer '|' needs a command after the '|'";
  }
  return std::nullopt;
}

std::optional<int> ReportNumber(std::string_view text) {
  // Exactly one character, so "01" and "10" are refused as well as "6".
  if (text.size() != 1 || text[0] < '1' || text[0] > '5') return std::nullopt;
  return text[0] - '0';
}

// "--a, --b and --c"
std::string Listed(const std::vector<const OptionRow*>& rows) {
  std::string names;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    names += i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ";
    names += OptionName(*rows[i]);
  }
  return names;
}

Request ScreensOf(const std::vector<GivenOption>& given, std::ostream& err) {
  ScreensRequest request;
  if (const auto destination = ValueOf(given, OptionId::Printer)) {
    if (const auto problem = PrinterProblem(*destination)) return Refused(err, *problem);
    request.printer = *destination;
  }
  return request;
}

BatchOutput OutputOf(OptionId selector) {
  switch (selector) {
    case OptionId::Report:
      return BatchOutput::Report;
    case OptionId::Csv:
      return BatchOutput::Csv;
    case OptionId::Html:
      return BatchOutput::Html;
    default:
      // --summary arrives here, and so would a new selector without a case of its own.
      return BatchOutput::Summary;
  }
}

// The options that ask for a loan's output, in the table's order.
std::vector<const OptionRow*> LoanOutputs() {
  std::vector<const OptionRow*> selectors;
  for (const OptionRow& row : OptionRows()) {
    if ((row.selects & kLoanRequests) != 0) selectors.push_back(&row);
  }
  return selectors;
}

// What is wrong with the options given for a loan besides its output `chosen`: a needed field
// left out, or an option that only another output takes (--comparison goes with --report).
std::optional<std::string> LoanOptionsProblem(const std::vector<GivenOption>& given,
                                              const OptionRow& chosen) {
  for (const OptionRow& row : OptionRows()) {
    // The loan's fields stand first in the table, in the form's order, so the first needed one
    // left out is the one named.
    if (row.field != nullptr && row.field->needed && !Has(given, row)) {
      return OptionName(row) + " is needed";
    }
  }
  if (chosen.id == OptionId::Report && !ReportNumber(*ValueOf(given, OptionId::Report))) {
    return "--report needs a number from 1 to 5";
  }
  for (const OptionRow* selector : LoanOutputs()) {
    // Comparing addresses works because both point at rows of the same table.
    if (selector == &chosen) continue;
    for (const GivenOption& option : given) {
      // The mask drops the requests that are not a loan's. With --csv chosen and --printer given,
      // kScreensRequest | kReportRequest becomes kReportRequest, which is what --report selects,
      // so the answer is "--printer goes with --report". A loan field takes every loan request,
      // equals no single selector and passes.
      if ((option.row->takes & kLoanRequests) == selector->selects) {
        return OptionName(*option.row) + " goes with " + OptionName(*selector);
      }
    }
  }
  return std::nullopt;
}

// `given` in the table's order.
Request LoanOf(const std::vector<GivenOption>& given, std::ostream& err) {
  const auto asks_for_output = [](const GivenOption& option) {
    return (option.row->selects & kLoanRequests) != 0;
  };
  const auto outputs = std::count_if(given.begin(), given.end(), asks_for_output);
  // A balance alone gives 0 outputs and is told that one is needed; --csv with --html gives 2 and
  // is told that one is the limit.
  if (outputs != 1) {
    const std::string names = Listed(LoanOutputs());
    return Refused(err, outputs == 0 ? "one of " + names + " is needed"
                                     : "only one of " + names + " can be given");
  }
  const OptionRow& chosen = *std::find_if(given.begin(), given.end(), asks_for_output)->row;
  if (const auto problem = LoanOptionsProblem(given, chosen)) return Refused(err, *problem);

  BatchRequest request;
  request.output = OutputOf(chosen.id);
  if (request.output == BatchOutput::Report) {
    // Both dereferences rely on LoanOptionsProblem having accepted the number above.
    request.report = *ReportNumber(*ValueOf(given, OptionId::Report));
  }
  if (const auto file = ValueOf(given, OptionId::Output)) {
    if (file->empty()) return Refused(err, "--output needs a file name");
    request.output_file = *file;
  }
  request.comparison = Has(given, OptionId::Comparison);
  if (const auto destination = ValueOf(given, OptionId::Printer)) {
    if (const auto problem = PrinterProblem(*destination)) return Refused(err, *problem);
    request.printer = *destination;
  }
  for (const GivenOption& option : given) {
    // `text` is a pointer to a member of LoanTexts, so each field's row says which text it fills.
    if (const LoanField* field = option.row->field) request.loan.*field->text = option.value;
  }
  if (const auto problem = PayFasterProblem(request.loan, "--", &LoanField::option)) {
    // The loan's figures are at odds here, not the command's form, so the message goes out
    // directly instead of through Refused, still with the Usage status.
    return ExitRequest{WriteProblem(err, ExitStatus::Usage, *problem)};
  }
  return request;
}

// `given` in the table's order.
Request LoanBookOf(const std::vector<GivenOption>& given, std::ostream& err) {
  const std::string loans = OptionName(SelectorOf(kLoanBookRequest));
  for (const GivenOption& option : given) {
    // Equality, not a bit test: --jobs belongs to books alone and is refused without --loans,
    // while --summary also serves a single loan and passes.
    if (option.row->takes == kLoanBookRequest && !Has(given, OptionId::Loans)) {
      return Refused(err, OptionName(*option.row) + " goes with " + loans);
    }
  }
  for (const GivenOption& option : given) {
    // Refuses what a book does not take: --csv "cannot be given with --loans", and --balance gets
    // the added reason that the loans come from the file.
    if ((option.row->takes & kLoanBookRequest) != 0) continue;
    return Refused(err, OptionName(*option.row) + " cannot be given with " + loans +
                            (option.row->field ? ": the loans come from the file" : ""));
  }
  const bool json = Has(given, OptionId::Summary);
  // Equal means both or neither was given; past this line exactly one is, and `json` tells which.
  if (json == Has(given, OptionId::SummaryCsv)) {
    return Refused(err, "--loans needs one of --summary and --summary-csv");
  }
  LoanBookRequest request;
  request.path = *ValueOf(given, OptionId::Loans);
  if (request.path.empty()) return Refused(err, "--loans needs a file, or - for standard input");
  request.output = json ? LoanBookOutput::JsonLines : LoanBookOutput::Csv;
  if (const auto problem =
          ReadBookPlace(ValueOf(given, OptionId::Jobs), ValueOf(given, OptionId::FirstLine),
                        request.jobs, request.first_line)) {
    return Refused(err, *problem);
  }
  request.header = {ValueOf(given, OptionId::Columns).value_or(""),
                    Has(given, OptionId::IgnoreColumns)};
  return request;
}

}  // namespace

std::optional<HelpOrVersionAnswer> HelpOrVersionOf(int argc, const char* const* argv) {
  // The two words count as commands only in first place; a --help after them is left to their own
  // parsers.
  if (argc > 1 && (std::string_view(argv[1]) == "plan" || std::string_view(argv[1]) == "afford")) {
    return std::nullopt;
  }
  const std::string help = NameOf(OptionId::Help);
  const std::string version = NameOf(OptionId::Version);
  // Arguments are compared whole and without regard to what stands before them, so in `--printer
  // --help` the second one answers too.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == help) return HelpOrVersionAnswer{"help", UsageText(kVantrel)};
    if (argument == version) return HelpOrVersionAnswer{"version", "vantrel " VANTREL_VERSION "\n"};
  }
  return std::nullopt;
}

std::string UnwrittenAnswerProblem(const HelpOrVersionAnswer& answer) {
  return std::string(answer.option) + " could not be written to standard output";
}

Request ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // With no arguments the length must be 0: argc - 1 for an argc of 0 would turn into a huge size.
  const std::span<const char* const> arguments(argv + 1, argc > 1 ? argc - 1 : 0);
  if (!arguments.empty() && std::string_view(arguments[0]) == "plan") {
    return ParsePlanCommandLine(arguments.subspan(1), out, err);
  }
  if (!arguments.empty() && std::string_view(arguments[0]) == "afford") {
    return ParseAffordCommandLine(arguments.subspan(1), out, err);
  }
  // Comes before the options are read, so help still answers beside an option that would be
  // refused.
  if (auto answered = HelpOrVersion(argc, argv, out, err)) return *answered;
  ReadArguments read;
  if (const auto refused = ReadCommandLine(kVantrel, arguments, CheckTypedText, read)) {
    return Refused(kVantrel, err, *refused);
  }
  // Each option is given once: in the table's order, the checks below name the first at fault.
  std::vector<GivenOption>& given = read.given;
  // Comparing the pointers gives the table's order as long as each `row` points into the array
  // behind OptionRows().
  std::sort(given.begin(), given.end(),
            [](const GivenOption& a, const GivenOption& b) { return a.row < b.row; });
  const auto any = [&given](auto test) { return std::any_of(given.begin(), given.end(), test); };
  // The options that only a book of loans takes ask for one.
  if (any([](const GivenOption& option) { return option.row->takes == kLoanBookRequest; })) {
    // Tested before the loan: --jobs lacks kScreensRequest too, and LoanOf would judge it as a
    // loan's option.
    return LoanBookOf(given, err);
  }
  // Any option of the loan or of its output asks for a run without the screens.
  if (any([](const GivenOption& option) { return (option.row->takes & kScreensRequest) == 0; })) {
    return LoanOf(given, err);
  }
  // Reached with no options at all, or with ones that the screens take, as --printer does.
  return ScreensOf(given, err);
}

}  // namespace vantrel
