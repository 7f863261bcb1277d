#include "cli/plan_command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "cli/command_line.h"
#include "plan/scenario_terms.h"

namespace vantrel {

namespace {

constexpr std::string_view kPlanUsage =
    "Usage: vantrel plan LOAN [CHANGES] [--vs NAME CHANGES]... [OUTPUT]\n"
    "       vantrel plan FILE.toml [OUTPUT]\n"
    "       vantrel plan --plans FILE [--csv] [--jobs N] [--first-line K]\n"
    "\n"
    "A plan: the loan's ledger in whole cents with dates, extra payments, rate\n"
    "changes, escrow and PMI, and scenarios of it side by side.\n"
    "\n"
    "LOAN:\n"
    "  --amount AMOUNT      the loan: 300000, 300,000 or $300,000.00\n"
    "  --rate RATE          the annual rate in percent: 6.25 or 6.25%\n"
    "  --term TERM          payments (360), years (30y) or both (15y6m), up to 50y\n"
    "CHANGES:\n"
    "  --period P           monthly (the default), biweekly or weekly\n"
    "  --accelerated        biweekly: half the monthly payment every two weeks\n"
    "  --start DATE         the first payment's date, YYYY-MM-DD (default: the\n"
    "                       first of next month)\n"
    "  --payment AMOUNT     the scheduled payment, instead of the annuity's\n"
    "  --interest-rounding R  a period's interest to the cent: nearest (half up,\n"
    "                       the default), down or up\n"
    "  --extra AMOUNT[:FIRST..LAST]  an extra every period, in the months FIRST to\n"
    "                       LAST (YYYY-MM; either may be left out)\n"
    "  --yearly AMOUNT:MONTH  an extra with the first payment in MONTH (1 to 12)\n"
    "  --lump AMOUNT:DATE   an extra with the first payment on or after DATE\n"
    "  --recast             a lump sum lowers the payment instead of the term\n"
    "  --rate-change RATE:DATE  the rate from the first payment on or after DATE;\n"
    "                       the payment is recomputed from there\n"
    "  --interest-only N    the first N payments are the interest alone\n"
    "  --balloon N          payment N settles the whole balance\n"
    "  --tax AMOUNT/y|m, --insurance AMOUNT/y|m, --hoa AMOUNT/y|m\n"
    "                       escrow, spread over the payments of a year\n"
    "  --pmi RATE --home-value AMOUNT  PMI, percent a year of the amount, while\n"
    "                       the balance is above 78% of the home's value\n"
    "  --vs NAME            a scenario: the plan before the first --vs with the\n"
    "                       changes after this one; an option given replaces the\n"
    "                       base's (none drops it), a repeatable one the base's\n"
    "                       list (none empties it)\n"
    "  --extra, --yearly, --lump and --rate-change can be given again; a flag\n"
    "  takes =no to clear it (--recast=no).\n"
    "OUTPUT:\n"
    "  (none)               the scenarios side by side\n"
    "  --schedule           and every payment, with year subtotals and totals\n"
    "  --annual, --yearly   and one row a year (--yearly as an output: with no\n"
    "                       AMOUNT:MONTH after it)\n"
    "  --csv                every payment of every scenario as CSV\n"
    "  --json               the plan as JSON\n"
    "  --html               the plan as a page to read, print or send\n"
    "  --live               with --html: and where the live page is made, with the\n"
    "                       link that opens this plan in it\n"
    "  --xlsx FILE          the plan as a workbook whose schedules are formulas\n"

    "  --output FILE        write it to FILE instead of standard output, whole or\n"
    "                       not at all (FILE is replaced in one step)\n"
    "\n"
    "Many plans:\n"
    "  --plans FILE         a CSV file (- for standard input) with a header row\n"
    "                       naming its columns like the options (amount, rate,\n"
    "                       term, rate-change or rate_change, ...) and name; an\n"
    "                       empty cell is left out, a cell of a repeatable option\n"
    "                       may hold several items separated by ';'. One JSON\n"
    "                       object a line for each row, with --csv one CSV row\n"
    "  --jobs N, --first-line K  as with --loans\n"
    "\n"
    "Exit status: 0 done; 1 the ledger refused a scenario, the output could not\n"
    "be written, or a row of --plans failed; 2 usage error or a plan file or book\n"
    "that cannot be read.\n";

enum class Local {
  Vs,
  Schedule,
  Annual,
  Csv,
  Json,
  Html,
  Live,
  Xlsx,
  Output,
  Plans,
  Jobs,
  FirstLine,
  Help
};

struct LocalOption {
  const char* name;
  Local option;
  bool takes_value;
};

constexpr LocalOption kLocalOptions[] = {
    {"vs", Local::Vs, true},          {"schedule", Local::Schedule, false},
    {"annual", Local::Annual, false}, {"csv", Local::Csv, false},
    {"json", Local::Json, false},     {"html", Local::Html, false},
    {"live", Local::Live, false},     {"xlsx", Local::Xlsx, true},
    {"output", Local::Output, true},  {"plans", Local::Plans, true},
    {"jobs", Local::Jobs, true},      {"first-line", Local::FirstLine, true},
    {"help", Local::Help, false},
};

// The options that say what to write, and what each writes.
constexpr std::pair<Local, PlanOutput> kOutputs[] = {
    {Local::Schedule, PlanOutput::Schedule}, {Local::Annual, PlanOutput::Annual},
    {Local::Csv, PlanOutput::Csv},           {Local::Json, PlanOutput::Json},
    {Local::Html, PlanOutput::Html},         {Local::Xlsx, PlanOutput::Workbook}};

// getopt_long's answers: plan keys from kPlanKeyCode on, the others from kLocalCode on.
constexpr int kPlanKeyCode = 256;
constexpr int kLocalCode = 512;

struct Given {
  int code;
  std::string value;
};

std::nullopt_t UsageError(std::ostream& err, std::string_view problem) {
  WriteProblem(err, ExitStatus::Usage, std::string(problem) + " (try 'vantrel plan --help')");
  return std::nullopt;
}

PlanCommandLine Exit(ExitStatus status) {
  PlanCommandLine line;
  line.exit_status = status;
  return line;
}

PlanCommandLine Refused(std::ostream& err, std::string_view problem) {
  UsageError(err, problem);
  return Exit(ExitStatus::Usage);
}

std::string NameOf(int code) {
  if (code >= kLocalCode) return std::string("--") + kLocalOptions[code - kLocalCode].name;
  return "--" + std::string(plan::PlanKeys()[static_cast<std::size_t>(code - kPlanKeyCode)].name);
}

bool IsPlanKey(int code) {
  return code >= kPlanKeyCode && code < kLocalCode;
}

std::optional<std::vector<Given>> ReadOptions(int argc, const char* const* argv,
                                              std::vector<std::string>& operands,
                                              std::ostream& err) {
  std::vector<option> long_options;
  const auto keys = plan::PlanKeys();
  // The keys' names are string literals, ended by their NUL as getopt_long needs them. A flag
  // takes a value only after '=' (--recast=no).
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool flag = keys[i].kind == plan::KeyKind::Flag;
    long_options.push_back({keys[i].name.data(), flag ? optional_argument : required_argument,
                            nullptr, kPlanKeyCode + static_cast<int>(i)});
  }
  for (const LocalOption& entry : kLocalOptions) {
    long_options.push_back({entry.name, entry.takes_value ? required_argument : no_argument,
                            nullptr, kLocalCode + static_cast<int>(&entry - kLocalOptions)});
  }
  long_options.push_back({nullptr, 0, nullptr, 0});
  std::vector<char*> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(const_cast<char*>(argv[i]));
  arguments.push_back(nullptr);
  const int count = argc - 1;

  // --yearly with no AMOUNT:MONTH after it (last, or before another option) asks for the yearly
  // table, as --annual does.
  const int yearly_code =
      kPlanKeyCode + static_cast<int>(&plan::EntryOf(plan::PlanKey::Yearly) - keys.data());
  const Given yearly_table{kLocalCode + static_cast<int>(Local::Annual), ""};

  std::vector<Given> given;
  opterr = 0;
  optind = 0;
  // Options come back in the order given (the scenarios depend on it); the operand, the plan
  // file, may stand anywhere.
  for (;;) {
    const int code = getopt_long(count, arguments.data(), ":", long_options.data(), nullptr);
    if (code == -1) break;
    const char* argument = arguments[static_cast<std::size_t>(optind - 1)];
    if (code == '?') {
      if (optopt >= kPlanKeyCode) return UsageError(err, NameOf(optopt) + " takes no value");
      const std::string shown = optopt != 0 ? std::string("-") + char(optopt) : argument;
      return UsageError(err, "unknown argument '" + Excerpt(shown) + "'");
    }
    if (code == ':') {
      if (optopt == yearly_code) {
        given.push_back(yearly_table);
        continue;
      }
      return UsageError(err, NameOf(optopt) + " needs a value");
    }
    std::string value = optarg ? optarg : "";
    if (optarg && optarg == argument && (value.empty() || value.starts_with("--"))) {
      if (code == yearly_code && !value.empty()) {
        // The option taken as its value is read again (getopt_long allows moving optind back).
        given.push_back(yearly_table);
        --optind;
        continue;
      }
      return UsageError(err, NameOf(code) + " needs a value");
    }
    given.push_back({code, std::move(value)});
  }
  for (int i = optind; i < count; ++i)
    operands.emplace_back(arguments[static_cast<std::size_t>(i)]);
  return given;
}

std::optional<std::string> ValueOf(const std::vector<Given>& given, Local option) {
  const int code = kLocalCode + static_cast<int>(option);
  const auto found = std::find_if(given.begin(), given.end(),
                                  [code](const Given& entry) { return entry.code == code; });
  if (found == given.end()) return std::nullopt;
  return found->value;
}

bool Has(const std::vector<Given>& given, Local option) {
  return ValueOf(given, option).has_value();
}

PlanCommandLine BookLine(const std::vector<Given>& given, std::ostream& err) {
  for (const Given& entry : given) {
    const bool allowed = entry.code == kLocalCode + static_cast<int>(Local::Plans) ||
                         entry.code == kLocalCode + static_cast<int>(Local::Csv) ||
                         entry.code == kLocalCode + static_cast<int>(Local::Json) ||
                         entry.code == kLocalCode + static_cast<int>(Local::Jobs) ||
                         entry.code == kLocalCode + static_cast<int>(Local::FirstLine);
    if (!allowed) {
      return Refused(err, NameOf(entry.code) + " cannot be given with --plans" +
                              (IsPlanKey(entry.code) ? ": the plans come from the file" : ""));
    }
  }
  if (Has(given, Local::Csv) && Has(given, Local::Json)) {
    return Refused(err, "only one of --csv and --json can be given");
  }
  PlanCommandLine line;
  line.run = PlanCommandLine::Run::Book;
  PlanBookRequest& book = line.book;
  book.path = *ValueOf(given, Local::Plans);
  if (book.path.empty()) return Refused(err, "--plans needs a file, or - for standard input");
  book.output = Has(given, Local::Csv) ? PlanBookOutput::Csv : PlanBookOutput::JsonLines;
  if (const auto problem =
          ReadBookPlace(ValueOf(given, Local::Jobs), ValueOf(given, Local::FirstLine), book.jobs,
                        book.first_line)) {
    return Refused(err, *problem);
  }
  return line;
}

}  // namespace

PlanCommandLine ParsePlanCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
  std::vector<std::string> operands;
  const std::optional<std::vector<Given>> read = ReadOptions(argc, argv, operands, err);
  if (!read) return Exit(ExitStatus::Usage);
  const std::vector<Given>& given = *read;
  if (Has(given, Local::Help)) {
    out << kPlanUsage;
    out.flush();
    if (out) return Exit(ExitStatus::Done);
    WriteProblem(err, ExitStatus::Failed, "help could not be written to standard output");
    return Exit(ExitStatus::Failed);
  }
  if (operands.size() > 1) return Refused(err, "unknown argument '" + Excerpt(operands[1]) + "'");
  if (Has(given, Local::Plans)) {
    if (!operands.empty()) {
      return Refused(err,
                     "a plan file cannot be given with --plans ('" + Excerpt(operands[0]) + "')");
    }
    return BookLine(given, err);
  }
  for (const Local option : {Local::Jobs, Local::FirstLine}) {
    if (Has(given, option)) {
      return Refused(err, NameOf(kLocalCode + static_cast<int>(option)) + " goes with --plans");
    }
  }

  PlanCommandLine line;
  line.run = PlanCommandLine::Run::Plan;
  PlanRequest& request = line.plan;
  int outputs = 0;
  std::vector<plan::ScenarioTexts>& scenarios = request.scenarios;
  scenarios.push_back({std::string(plan::kBaseName), "--vs", {}});
  for (const Given& entry : given) {
    if (IsPlanKey(entry.code)) {
      const plan::PlanKeyEntry& key =
          plan::PlanKeys()[static_cast<std::size_t>(entry.code - kPlanKeyCode)];
      const std::string where = scenarios.size() == 1
                                    ? NameOf(entry.code)
                                    : "--vs " + scenarios.back().name + ": " + NameOf(entry.code);
      scenarios.back().given.push_back({key.key, entry.value, where});
      continue;
    }
    const auto option = static_cast<Local>(entry.code - kLocalCode);
    if (option == Local::Vs) {
      scenarios.push_back({entry.value, "--vs", {}});
      continue;
    }
    if (option == Local::Output) {
      if (request.output_file) return Refused(err, "--output is given twice");
      if (entry.value.empty()) return Refused(err, "--output needs a file name");
      request.output_file = entry.value;
      continue;
    }
    const auto output = std::find_if(std::begin(kOutputs), std::end(kOutputs),
                                     [option](const auto& named) { return named.first == option; });
    if (output != std::end(kOutputs)) {
      request.output = output->second;
      ++outputs;
    }
  }
  if (outputs > 1) {
    return Refused(err,
                   "only one of --schedule, --annual (or --yearly), --csv, --json, --html and "
                   "--xlsx can be given");
  }
  request.live = Has(given, Local::Live);
  if (request.live && request.output != PlanOutput::Html)
    return Refused(err, "--live goes with --html");
  if (const auto workbook = ValueOf(given, Local::Xlsx)) {
    if (request.output_file) return Refused(err, "--xlsx names its own file: no --output with it");
    if (workbook->empty()) return Refused(err, "--xlsx needs a file name");
    request.output_file = workbook;
  }
  if (!operands.empty()) {
    const bool options_too = scenarios.size() > 1 || !scenarios.front().given.empty();
    if (options_too) {
      // A flag's text after a blank reads as an operand: say how a flag takes one.
      return Refused(err, "a plan file ('" + Excerpt(operands[0]) +
                              "') cannot be given with the plan's options (a flag takes a "
                              "value only after '=', as in --recast=no)");
    }
    request.file = operands[0];
    scenarios.clear();
  } else if (scenarios.size() == 1 && scenarios.front().given.empty()) {
    return Refused(err,
                   "vantrel plan needs a loan (--amount, --rate and --term), a plan file "
                   "or --plans");
  }
  return line;
}

}  // namespace vantrel
