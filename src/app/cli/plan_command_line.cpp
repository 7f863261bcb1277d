/*
 * Turns the arguments of `vantrel plan` into a request to write one plan, a request to write a
 * book of plans, or an exit. ParsePlanCommandLine has the shared reader split the arguments into
 * given options and operands, answers --help, then goes one of two ways: BookOf when --plans is
 * among the options, PlanOf otherwise. Both work from the same list of given options, kept in the
 * order typed, because the place of an option relative to --vs decides which scenario it belongs
 * to. A problem at any step is written to `err` and ends the parse there.
 */
#include "cli/plan_command_line.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/book_options.h"
#include "cli/option_table.h"
#include "cli/read_arguments.h"
#include "cli/usage_text.h"

namespace vantrel {

namespace {

constexpr Command kPlan = Command::Plan;

ExitRequest Refused(std::ostream& err, std::string problem) {
  return Refused(kPlan, err, {std::move(problem)});
}

// Messages take the name from the option table, so a renamed option is renamed in them too.
std::string NameOf(OptionId id) {
  return OptionName(RowOf(kPlan, id));
}

// The options that say what to write, and what each writes.
constexpr std::pair<OptionId, PlanOutput> kOutputs[] = {
    {OptionId::Schedule, PlanOutput::Schedule}, {OptionId::Annual, PlanOutput::Annual},
    {OptionId::Csv, PlanOutput::Csv},           {OptionId::Json, PlanOutput::Json},
    {OptionId::Html, PlanOutput::Html},         {OptionId::Xlsx, PlanOutput::Workbook}};

// "only one of --schedule, --annual, ... and --xlsx can be given"
std::string OneOutputProblem() {
  std::string names;
  for (std::size_t i = 0; i < std::size(kOutputs); ++i) {
    // The separator goes before each name but the first: " and " before the last, ", " before
    // those between.
    names += i == 0 ? "" : i + 1 == std::size(kOutputs) ? " and " : ", ";
    names += NameOf(kOutputs[i].first);
  }
  return "only one of " + names + " can be given";
}

// The caller must have found --plans among the options: its value is dereferenced below without a
// test.
Request BookOf(const std::vector<GivenOption>& given, std::ostream& err) {
  const std::string plans = OptionName(SelectorOf(kPlanBookRequest));
  for (const GivenOption& option : given) {
    // A bit test, not equality: an option that also goes with a single plan, such as --csv, passes
    // as long as it has the book's bit.
    if ((option.row->takes & kPlanBookRequest) != 0) continue;
    return Refused(
        err, OptionName(*option.row) + " cannot be given with " + plans +
                 (option.row->id == OptionId::PlanKey ? ": the plans come from the file" : ""));
  }
  if (Has(given, OptionId::Csv) && Has(given, OptionId::Json)) {
    return Refused(err, "only one of --csv and --json can be given");
  }
  PlanBookRequest book;
  book.path = *ValueOf(given, OptionId::Plans);
  if (book.path.empty()) return Refused(err, "--plans needs a file, or - for standard input");
  // JSON lines are written both for --json and when neither option is given.
  book.output = Has(given, OptionId::Csv) ? PlanBookOutput::Csv : PlanBookOutput::JsonLines;
  // An option that was not given is passed on as nullopt. The jobs and the first line are read
  // into the book here, and a returned text is the problem to report.
  if (const auto problem =
          ReadBookPlace(ValueOf(given, OptionId::Jobs), ValueOf(given, OptionId::FirstLine),
                        book.jobs, book.first_line)) {
    return Refused(err, *problem);
  }
  book.header = {ValueOf(given, OptionId::Columns).value_or(""),
                 Has(given, OptionId::IgnoreColumns)};
  // Without --date-format the request keeps the date form it was made with.
  if (const auto form = ValueOf(given, OptionId::DateFormat)) {
    const std::optional<plan::DateForm> dates = plan::DateFormNamed(*form);
    if (!dates) {
      return Refused(err, "--date-format needs MM/DD/YYYY, DD/MM/YYYY, YYYY/MM/DD or YYYY-MM-DD");
    }
    book.dates = *dates;
  }
  return book;
}

// The base and each scenario after its --vs, with the keys given for each in order.
std::vector<plan::ScenarioTexts> ScenarioTextsOf(const std::vector<GivenOption>& given) {
  const std::string vs = NameOf(OptionId::Vs);
  // The base is there from the start, even with no options at all, so back() below and front() in
  // PlanOf have an element to refer to.
  std::vector<plan::ScenarioTexts> scenarios{{std::string(plan::kBaseName), vs, {}}};
  for (const GivenOption& option : given) {
    // The scenario is opened before any later key is read, so each key lands in the last one
    // opened. With `--amount 1 --vs x --rate 2` the base gets the amount and x gets the rate.
    if (option.row->id == OptionId::Vs) scenarios.push_back({option.value, vs, {}});
    if (option.row->id != OptionId::PlanKey) continue;
    std::string where;
    // More than one scenario means that a --vs came before this key, so its place is told with the
    // scenario: "--vs x: --rate". A key of the base is named by its option alone.
    if (scenarios.size() > 1) {
      where = vs;
      where += ' ';
      where += scenarios.back().name;
      where += ": ";
    }
    where += OptionName(*option.row);
    scenarios.back().given.push_back({option.row->key, option.value, std::move(where)});
  }
  return scenarios;
}

// What to write and where: one output option, --output once, --xlsx with its own file.
std::optional<std::string> ReadOutput(const std::vector<GivenOption>& given, PlanRequest& request) {
  // Counts options given, not different ones: --csv typed twice makes 2 and is refused like --csv
  // with --json.
  int outputs = 0;
  for (const GivenOption& option : given) {
    const OptionId id = option.row->id;
    if (id == OptionId::Output) {
      // The reader lets plan options repeat, so a second --output has to be caught here.
      if (request.output_file) return "--output is given twice";
      if (option.value.empty()) return "--output needs a file name";
      request.output_file = option.value;
    }
    const auto output = std::find_if(std::begin(kOutputs), std::end(kOutputs),
                                     [id](const auto& named) { return named.first == id; });
    if (output != std::end(kOutputs)) {
      // A later output option overwrites an earlier one, which doesn't matter as two are refused
      // after the loop. With none, the request keeps its default, the summary.
      request.output = output->second;
      ++outputs;
    }
  }
  if (outputs > 1) return OneOutputProblem();
  request.live = Has(given, OptionId::Live);
  // Tested after the loop, when the output is settled, so --live may stand before or after --html.
  if (request.live && request.output != PlanOutput::Html) return "--live goes with --html";
  if (const auto workbook = ValueOf(given, OptionId::Xlsx)) {
    // At this point output_file can only have come from --output, wherever it stood on the line,
    // so the clash is found in either order.
    if (request.output_file) return "--xlsx names its own file: no --output with it";
    if (workbook->empty()) return "--xlsx needs a file name";
    request.output_file = workbook;
  }
  return std::nullopt;
}

// Handles a plan from options or from one file, never both. Output problems are reported before
// problems with the plan's source.
Request PlanOf(const std::vector<GivenOption>& given, const std::vector<std::string>& operands,
               std::ostream& err) {
  PlanRequest request;
  if (const auto problem = ReadOutput(given, request)) return Refused(err, *problem);
  std::vector<plan::ScenarioTexts>& scenarios = request.scenarios;
  scenarios = ScenarioTextsOf(given);
  if (!operands.empty()) {
    // A --vs counts as an option of the plan even when no key follows it, hence the test of the
    // size besides the base's keys.
    const bool options_too = scenarios.size() > 1 || !scenarios.front().given.empty();
    if (options_too) {
      // A flag's text after a blank reads as an operand: say how a flag takes one.
      return Refused(err, "a plan file ('" + Excerpt(operands[0]) +
                              "') cannot be given with the plan's options (a flag takes a "
                              "value only after '=', as in --recast=no)");
    }
    request.file = operands[0];
    // Drops the empty base, so that a request with a file carries no scenarios.
    scenarios.clear();
  } else if (scenarios.size() == 1 && scenarios.front().given.empty()) {
    return Refused(err,
                   "vantrel plan needs a loan (--amount, --rate and --term), a plan file "
                   "or --plans");
  }
  return request;
}

}  // namespace

Request ParsePlanCommandLine(std::span<const char* const> arguments, std::ostream& out,
                             std::ostream& err) {
  ReadArguments read;
  if (const auto refused = ReadCommandLine(kPlan, arguments, nullptr, read)) {
    return Refused(kPlan, err, *refused);
  }
  const std::vector<GivenOption>& given = read.given;
  const std::vector<std::string>& operands = read.operands;
  // Help is answered once the whole line has been read, so an unknown option beside --help is
  // still refused. It comes before the checks below, so it wins over a wrong combination of known
  // options.
  if (Has(given, OptionId::Help)) {
    out << UsageText(kPlan);
    // Flushing first makes a failed write show in the stream's state, which the next line tests.
    out.flush();
    if (out) return ExitRequest{ExitStatus::Done};
    return ExitRequest{
        WriteProblem(err, ExitStatus::Failed, "help could not be written to standard output")};
  }
  // One operand can be a plan file; the second is the one named as unknown.
  if (operands.size() > 1) return Refused(err, UnknownProblem(kPlan, operands[1]));
  if (Has(given, OptionId::Plans)) {
    if (!operands.empty()) {
      return Refused(err,
                     "a plan file cannot be given with --plans ('" + Excerpt(operands[0]) + "')");
    }
    return BookOf(given, err);
  }
  // The options that only a book of plans takes, in the table's order.
  for (const OptionRow& row : OptionRows()) {
    // Equality, not a bit test: an option that goes with other requests as well, like --csv, must
    // get through to PlanOf.
    if (row.takes == kPlanBookRequest && Has(given, row)) {
      return Refused(err, OptionName(row) + " goes with " + OptionName(SelectorOf(row.takes)));
    }
  }
  return PlanOf(given, operands, err);
}

}  // namespace vantrel
