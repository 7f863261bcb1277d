// `vantrel plan`'s command line: the base and its scenarios in the order given, a plan file, a
// book of plans, and every wrong command line as one line with status 2.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/command_line.h"

namespace vantrel {
namespace {

// Runs ParseCommandLine on argument lists that begin with "vantrel plan" and checks which request
// comes back and how its fields are filled. Parse adds those two words and captures both streams.
// A loan or a plan file is then read through Plan(), a book of plans as a PlanBookRequest, and a
// refusal as an ExitRequest with its message. Given flattens a scenario's texts into strings, so
// that their order and origin can be compared in one step. The wrong command lines are tables of
// arguments and messages, compared to the letter.
struct Parsed {
  Request request;
  std::string out;
  std::string err;
  // Throws when the request is of another kind. Tests that assert IsPlan() first report the
  // parser's message instead of a bare exception.
  const PlanRequest& Plan() const { return std::get<PlanRequest>(request); }
  bool IsPlan() const { return std::holds_alternative<PlanRequest>(request); }
};

Parsed Parse(std::vector<const char*> arguments) {
  // Both words go in with one insert, which keeps their order; the arguments under test follow
  // from index 2.
  arguments.insert(arguments.begin(), {"vantrel", "plan"});
  std::ostringstream out;
  std::ostringstream err;
  Parsed parsed{ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err),
                "", ""};
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

// The texts given for a scenario as "where=text" in order.
std::vector<std::string> Given(const plan::ScenarioTexts& scenario) {
  std::vector<std::string> given;
  // `where` already says which scenario a text belongs to: a base option gives "--extra=100",
  // while one after --vs gives "--vs faster: --extra=200". A flag without a value has an empty
  // text, so it ends in "=".
  for (const plan::GivenText& text : scenario.given) given.push_back(text.where + "=" + text.text);
  return given;
}

TEST(PlanCommandLineTest, TheBaseThenEachScenarioAfterItsVs) {
  // The list mixes both forms of giving a value and puts the output option --schedule among the
  // base's options, where it must not end the base or appear among its texts.
  const Parsed parsed =
      Parse({"--amount", "300,000",  "--rate=6.25%", "--term",       "30y",
             "--extra",  "100",      "--schedule",   "--vs",         "faster",
             "--extra",  "200",      "--extra",      "50:2030-01..", "--recast=no",
             "--vs",     "biweekly", "--period",     "biweekly",     "--accelerated"});
  ASSERT_TRUE(parsed.IsPlan()) << parsed.err;
  EXPECT_EQ(parsed.err, "");
  const PlanRequest& plan = parsed.Plan();
  EXPECT_EQ(plan.output, PlanOutput::Schedule);
  EXPECT_FALSE(plan.output_file);
  EXPECT_FALSE(plan.file);
  const auto& scenarios = plan.scenarios;
  // The base and two --vs make three. The size is asserted because the indexes below would
  // otherwise reach past the end.
  ASSERT_EQ(scenarios.size(), 3u);
  EXPECT_EQ(scenarios[0].name, "base");
  EXPECT_EQ(Given(scenarios[0]), (std::vector<std::string>{"--amount=300,000", "--rate=6.25%",
                                                           "--term=30y", "--extra=100"}));
  EXPECT_EQ(scenarios[1].name, "faster");
  // A repeated --extra adds an entry and does not replace the earlier one, and the base's
  // --extra=100 is not copied into this scenario.
  EXPECT_EQ(Given(scenarios[1]), (std::vector<std::string>{"--vs faster: --extra=200",
                                                           "--vs faster: --extra=50:2030-01..",
                                                           "--vs faster: --recast=no"}));
  EXPECT_EQ(scenarios[2].name, "biweekly");
  // --accelerated is the last argument and has no value; it is kept with an empty text, unlike
  // --recast=no above, which keeps its "no".
  EXPECT_EQ(Given(scenarios[2]), (std::vector<std::string>{"--vs biweekly: --period=biweekly",
                                                           "--vs biweekly: --accelerated="}));
}

TEST(PlanCommandLineTest, APlanFileAnywhereAmongTheOutputOptions) {
  for (const auto& arguments :
       {std::vector<const char*>{"plan.toml", "--json"},
        std::vector<const char*>{"--json", "plan.toml", "--output", "plan.json"}}) {
    const Parsed parsed = Parse(arguments);
    ASSERT_TRUE(parsed.IsPlan()) << parsed.err;
    EXPECT_EQ(parsed.Plan().file, "plan.toml");
    EXPECT_EQ(parsed.Plan().output, PlanOutput::Json);
    // With a plan file the request carries only the file's name; no scenario is made from the
    // command line, not even an empty base.
    EXPECT_TRUE(parsed.Plan().scenarios.empty());
  }
}

TEST(PlanCommandLineTest, ThePageAndTheWorkbookGoToTheirFiles) {
  const Parsed page = Parse({"--amount", "1", "--html", "--output", "plan.html"});
  ASSERT_TRUE(page.IsPlan()) << page.err;
  EXPECT_EQ(page.Plan().output, PlanOutput::Html);
  EXPECT_EQ(page.Plan().output_file, "plan.html");
  // Without --output the file stays unset, which is how a page for standard output differs from
  // one with a named file.
  EXPECT_FALSE(Parse({"--amount", "1", "--html"}).Plan().output_file);
  EXPECT_FALSE(Parse({"--amount", "1", "--html"}).Plan().live);
  // --live comes before --html here, so the check that the two go together cannot depend on their
  // order.
  EXPECT_TRUE(Parse({"--live", "--amount", "1", "--html"}).Plan().live);
  const Parsed workbook = Parse({"--amount", "1", "--xlsx", "plan.xlsx"});
  ASSERT_TRUE(workbook.IsPlan()) << workbook.err;
  EXPECT_EQ(workbook.Plan().output, PlanOutput::Workbook);
  // The value of --xlsx itself lands in output_file, the field that --output fills for the page.
  // That is why the two are refused together in the table of wrong command lines.
  EXPECT_EQ(workbook.Plan().output_file, "plan.xlsx");
}

// --yearly is always an extra, given again for each; the yearly table is --annual, and --yearly
// without its AMOUNT:MONTH (which once asked for the table) says so.
TEST(PlanCommandLineTest, YearlyIsAnExtraAndAnnualTheYearlyTable) {
  // The second amount begins with "-", so it is attached with "=". Both extras must survive, since
  // --yearly may be repeated, and --annual picks the output without joining the scenario's texts.
  const Parsed extras =
      Parse({"--amount", "1", "--yearly", "5000:12", "--yearly=-5:3", "--annual"});
  ASSERT_TRUE(extras.IsPlan()) << extras.err;
  EXPECT_EQ(extras.Plan().output, PlanOutput::Annual);
  EXPECT_EQ(Given(extras.Plan().scenarios[0]),
            (std::vector<std::string>{"--amount=1", "--yearly=5000:12", "--yearly=-5:3"}));
  // With a plan file before it, anywhere among the options.
  const Parsed file = Parse({"plan.toml", "--annual", "--output", "plan.txt"});
  ASSERT_TRUE(file.IsPlan()) << file.err;
  EXPECT_EQ(file.Plan().file, "plan.toml");
  EXPECT_EQ(file.Plan().output, PlanOutput::Annual);
  EXPECT_EQ(file.Plan().output_file, "plan.txt");

  // The hint in brackets belongs to --yearly alone; the other options in this test file that lack
  // a value get the plain "needs a value".
  const std::string moved =
      "vantrel: --yearly needs a value (AMOUNT:MONTH; the yearly table is --annual) (try "
      "'vantrel plan --help')\n";
  // The value is missing in four ways: nothing follows, another option follows, an option follows
  // after a plan file, and an empty text is given. In the second list --amount must not be
  // swallowed as the value of --yearly.
  for (const auto& arguments : {std::vector<const char*>{"--amount", "1", "--yearly"},
                                std::vector<const char*>{"--yearly", "--amount", "1"},
                                std::vector<const char*>{"plan.toml", "--yearly", "--csv"},
                                std::vector<const char*>{"--amount", "1", "--yearly", ""}}) {
    const Parsed parsed = Parse(arguments);
    EXPECT_EQ(std::get<ExitRequest>(parsed.request).status, ExitStatus::Usage);
    EXPECT_EQ(parsed.err, moved) << arguments.size();
  }
}

TEST(PlanCommandLineTest, ABookOfPlans) {
  const Parsed parsed = Parse({"--plans", "-", "--csv", "--jobs", "3", "--first-line", "501"});
  // Asserted before std::get, so that a refusal shows the parser's message and not an exception.
  ASSERT_TRUE(std::holds_alternative<PlanBookRequest>(parsed.request)) << parsed.err;
  const auto& book = std::get<PlanBookRequest>(parsed.request);
  // "-" is kept as the path, just as given; it is not taken for an option although it begins with
  // a dash.
  EXPECT_EQ(book.path, "-");
  EXPECT_EQ(book.output, PlanBookOutput::Csv);
  EXPECT_EQ(book.jobs, 3);
  EXPECT_EQ(book.first_line, 501);
  // With only a file given, the defaults show: JSON lines as output, ISO dates, and unknown
  // columns not ignored.
  const auto plain = std::get<PlanBookRequest>(Parse({"--plans", "book.csv"}).request);
  EXPECT_EQ(plain.output, PlanBookOutput::JsonLines);
  EXPECT_EQ(plain.header.columns, "");
  EXPECT_FALSE(plain.header.ignore_unknown);
  EXPECT_EQ(plain.dates, plan::DateForm::Iso);
  // The date format is given in small letters here and in capitals in the usage message, so letter
  // case must not matter. The column text holds a blank and an "=" of its own and arrives whole.
  const auto bank =
      std::get<PlanBookRequest>(Parse({"--plans", "-", "--columns", "Loan ID=name",
                                       "--ignore-columns", "--date-format", "dd/mm/yyyy"})
                                    .request);
  EXPECT_EQ(bank.header.columns, "Loan ID=name");
  EXPECT_TRUE(bank.header.ignore_unknown);
  EXPECT_EQ(bank.dates, plan::DateForm::DayMonthYear);
}

TEST(PlanCommandLineTest, HelpShowsThePlansOwnUsage) {
  // The loan lacks its rate and term, yet help is answered with status Done instead of a complaint
  // about them.
  const Parsed parsed = Parse({"--amount", "1", "--help"});
  EXPECT_EQ(std::get<ExitRequest>(parsed.request).status, ExitStatus::Done);
  // The usage must be the one for plans; the program's general usage begins "Usage: vantrel
  // [--printer DEST]".
  EXPECT_TRUE(parsed.out.starts_with("Usage: vantrel plan LOAN")) << parsed.out;
  EXPECT_EQ(parsed.err, "");
}

TEST(PlanCommandLineTest, WrongCommandLinesAreOneLineWithStatus2) {
  // Each pair holds the arguments and the bare problem; the loop adds the "vantrel: " in front and
  // the hint behind. The empty first list stands for "vantrel plan" with nothing after it. Where a
  // row breaks more than one rule, its message also fixes which problem is named: {"a.toml",
  // "--zz"} with a control character in the file name reports only '--zz'.
  const std::pair<std::vector<const char*>, std::string> cases[] = {
      {{}, "vantrel plan needs a loan (--amount, --rate and --term), a plan file or --plans"},
      {{"--amount"}, "--amount needs a value"},
      {{"--amount", "--rate", "6"}, "--amount needs a value"},
      // A flag's text after a blank is an operand, read as a plan file.
      {{"--amount", "1", "--recast", "yes"},
       "a plan file ('yes') cannot be given with the plan's options (a flag takes a value only "
       "after '=', as in --recast=no)"},
      {{"--amount", "1", "--colour"}, "unknown argument '--colour'"},
      {{"--amount", "1", "--schedule=x"}, "--schedule takes no value"},
      {{"--amount", "1", "--csv", "--json"},
       "only one of --schedule, --annual, --csv, --json, --html and --xlsx can be given"},
      {{"--amount", "1", "--html", "--xlsx", "a.xlsx"},
       "only one of --schedule, --annual, --csv, --json, --html and --xlsx can be given"},
      {{"--amount", "1", "--annual", "--annual"},
       "only one of --schedule, --annual, --csv, --json, --html and --xlsx can be given"},
      // Shortened names are read where only one option begins so; none is listed.
      {{"--am", "1", "--in", "2"}, "unknown argument '--in'"},
      {{"--amount", "1", "-v"}, "unknown argument '-v'"},
      {{"--amount", "1", "--", "--csv"},
       "a plan file ('--csv') cannot be given with the plan's options (a flag takes a value only "
       "after '=', as in --recast=no)"},
      {{"--amount", "1", "--live"}, "--live goes with --html"},
      {{"--amount", "1", "--live", "--json"}, "--live goes with --html"},
      {{"--amount", "1", "--xlsx", "a.xlsx", "--output", "b"},
       "--xlsx names its own file: no --output with it"},
      {{"--amount", "1", "--xlsx"}, "--xlsx needs a value"},
      {{"--amount", "1", "--xlsx="}, "--xlsx needs a file name"},
      {{"--amount", "1", "--html", "--output="}, "--output needs a file name"},
      {{"--plans", "b.csv", "--output", "c"}, "--output cannot be given with --plans"},
      {{"a.toml", "b.toml"}, "unknown argument 'b.toml'"},
      {{"a.toml", "--rate", "5"},
       "a plan file ('a.toml') cannot be given with the plan's options (a flag takes a value only "
       "after '=', as in --recast=no)"},
      {{"--amount", "1", "--jobs", "2"}, "--jobs goes with --plans"},
      {{"--plans", "b.csv", "--amount", "1"},
       "--amount cannot be given with --plans: the plans come from the file"},
      {{"--plans", "b.csv", "--schedule"}, "--schedule cannot be given with --plans"},
      {{"--plans", "b.csv", "--output", "x"}, "--output cannot be given with --plans"},
      {{"--amount", "1", "--output", "a", "--output", "b"}, "--output is given twice"},
      {{"--amount", "1", "--output="}, "--output needs a file name"},
      {{"--plans", "b.csv", "--vs", "x"}, "--vs cannot be given with --plans"},
      {{"--plans", "b.csv", "x.toml"}, "a plan file cannot be given with --plans ('x.toml')"},
      {{"--plans", "b.csv", "--jobs", "0"}, "--jobs needs a number from 1 to 1024"},
      {{"--plans", "b.csv", "--first-line", "x"}, "--first-line needs a line number from 1"},
      {{"--amount", "1", "--date-format", "MM/DD/YYYY"}, "--date-format goes with --plans"},
      {{"--amount", "1", "--ignore-columns"}, "--ignore-columns goes with --plans"},
      {{"--plans", "b.csv", "--date-format", "MM-DD-YYYY"},
       "--date-format needs MM/DD/YYYY, DD/MM/YYYY, YYYY/MM/DD or YYYY-MM-DD"},
      {{"--plans="}, "--plans needs a file, or - for standard input"},
      {{"a\x1b.toml", "--zz"}, "unknown argument '--zz'"},
      {{"a\x1b.toml", "b\x1b"}, "unknown argument 'b\\x1b'"},
  };
  // A long argument is quoted in part, so that the line still fits a screen.
  const std::string long_name = std::string(100, 'b') + ".toml";
  // The name is 105 characters long, 100 letters and ".toml"; the first 60 are shown, then three
  // dots, so the extension is lost.
  const std::string quoted = std::string(60, 'b') + "...";
  // The pointers from c_str() lead into long_name, which must stay alive and unchanged until the
  // loop below has run.
  const std::pair<std::vector<const char*>, std::string> long_cases[] = {
      {{"a.toml", long_name.c_str()}, "unknown argument '" + quoted + "'"},
      {{"--plans", "b.csv", long_name.c_str()},
       "a plan file cannot be given with --plans ('" + quoted + "')"},
  };
  // Only the message is compared here; the status and the empty standard output are checked for
  // the shorter cases below.
  for (const auto& [arguments, problem] : long_cases) {
    EXPECT_EQ(Parse(arguments).err, "vantrel: " + problem + " (try 'vantrel plan --help')\n");
  }
  for (const auto& [arguments, problem] : cases) {
    const Parsed parsed = Parse(arguments);
    // Stops at a command line that was accepted by mistake and names the problem expected, before
    // std::get could throw.
    ASSERT_TRUE(std::holds_alternative<ExitRequest>(parsed.request)) << problem;
    EXPECT_EQ(std::get<ExitRequest>(parsed.request).status, ExitStatus::Usage) << problem;
    EXPECT_EQ(parsed.out, "");
    // Comparing the whole text also proves that there is one line only, and that the hint leads to
    // the plan's help and not the program's.
    EXPECT_EQ(parsed.err, "vantrel: " + problem + " (try 'vantrel plan --help')\n");
  }
}

}  // namespace
}  // namespace vantrel
