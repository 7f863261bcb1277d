// `vantrel plan`'s command line: the base and its scenarios in the order given, a plan file, a
// book of plans, and every wrong command line as one line with status 2.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace vantrel {
namespace {

// Runs argument lists for the plan subcommand through ParseCommandLine and checks what it fills
// in. The result is nested: the outer run says whether there is a plan to run or just an exit, and
// the run inside line.plan tells a single plan from a book, whose settings are held apart. Parse
// supplies the leading words and captures both streams, and Given flattens a scenario's texts so
// that their order and wording compare in one step. The last test pairs wrong command lines with
// their exact messages.
struct Parsed {
  CommandLine line;
  std::string out;
  std::string err;
};

// One insert puts both words in front in the order written, so the subcommand is at index 1 and a
// test's own list starts at index 2.
Parsed Parse(std::vector<const char*> arguments) {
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
  // The sign is added even when the text is empty, so a flag given without a value shows up as its
  // name with a bare "=" at the end.
  for (const plan::GivenText& text : scenario.given) given.push_back(text.where + "=" + text.text);
  return given;
}

TEST(PlanCommandLineTest, TheBaseThenEachScenarioAfterItsVs) {
  // Values come both after a blank and after "=", to show that the two forms can be mixed.
  // --schedule stands among the base's options but picks the output, so it must not turn up in the
  // base's texts.
  const Parsed parsed =
      Parse({"--amount", "300,000",  "--rate=6.25%", "--term",       "30y",
             "--extra",  "100",      "--schedule",   "--vs",         "faster",
             "--extra",  "200",      "--extra",      "50:2030-01..", "--recast=no",
             "--vs",     "biweekly", "--period",     "biweekly",     "--accelerated"});
  // Stops here with the parser's message if the line was refused, since the plan's fields would
  // then tell nothing useful.
  ASSERT_EQ(parsed.line.run, CommandLine::Run::Plan) << parsed.err;
  EXPECT_EQ(parsed.err, "");
  const PlanCommandLine& plan = parsed.line.plan;
  ASSERT_EQ(plan.run, PlanCommandLine::Run::Plan);
  EXPECT_EQ(plan.plan.output, PlanOutput::Schedule);
  EXPECT_FALSE(plan.plan.output_file);
  EXPECT_FALSE(plan.plan.file);
  const auto& scenarios = plan.plan.scenarios;
  // The count must hold before the elements are indexed below.
  ASSERT_EQ(scenarios.size(), 3u);
  EXPECT_EQ(scenarios[0].name, "base");
  // The texts are kept as typed, with the comma in 300,000 and the percent sign in 6.25%; nothing
  // is turned into a number at this stage.
  EXPECT_EQ(Given(scenarios[0]), (std::vector<std::string>{"--amount=300,000", "--rate=6.25%",
                                                           "--term=30y", "--extra=100"}));
  EXPECT_EQ(scenarios[1].name, "faster");
  // A scenario holds just what follows its own --vs: the base's --extra=100 is not copied in. Both
  // --extra texts stay, in the order given, and the prefix names the scenario they came from.
  EXPECT_EQ(Given(scenarios[1]), (std::vector<std::string>{"--vs faster: --extra=200",
                                                           "--vs faster: --extra=50:2030-01..",
                                                           "--vs faster: --recast=no"}));
  EXPECT_EQ(scenarios[2].name, "biweekly");
  EXPECT_EQ(Given(scenarios[2]), (std::vector<std::string>{"--vs biweekly: --period=biweekly",
                                                           "--vs biweekly: --accelerated="}));
}

TEST(PlanCommandLineTest, APlanFileAnywhereAmongTheOutputOptions) {
  for (const auto& arguments :
       {std::vector<const char*>{"plan.toml", "--json"},
        std::vector<const char*>{"--json", "plan.toml", "--output", "plan.json"}}) {
    const Parsed parsed = Parse(arguments);
    ASSERT_EQ(parsed.line.run, CommandLine::Run::Plan) << parsed.err;
    EXPECT_EQ(parsed.line.plan.plan.file, "plan.toml");
    EXPECT_EQ(parsed.line.plan.plan.output, PlanOutput::Json);
    // With a plan file the list stays empty, without even an entry for the base.
    EXPECT_TRUE(parsed.line.plan.plan.scenarios.empty());
  }
}

TEST(PlanCommandLineTest, ThePageAndTheWorkbookGoToTheirFiles) {
  const Parsed page = Parse({"--amount", "1", "--html", "--output", "plan.html"});
  ASSERT_EQ(page.line.run, CommandLine::Run::Plan) << page.err;
  EXPECT_EQ(page.line.plan.plan.output, PlanOutput::Html);
  EXPECT_EQ(page.line.plan.plan.output_file, "plan.html");
  // Without --output the page is still accepted, and the missing file name is left for the caller
  // to see as an empty optional.
  EXPECT_FALSE(Parse({"--amount", "1", "--html"}).line.plan.plan.output_file);
  const Parsed workbook = Parse({"--amount", "1", "--xlsx", "plan.xlsx"});
  ASSERT_EQ(workbook.line.run, CommandLine::Run::Plan) << workbook.err;
  EXPECT_EQ(workbook.line.plan.plan.output, PlanOutput::Workbook);
  // --xlsx carries its own file name, which lands in the same field that --output fills; the two
  // together are refused in the table further down.
  EXPECT_EQ(workbook.line.plan.plan.output_file, "plan.xlsx");
}

TEST(PlanCommandLineTest, ABookOfPlans) {
  // The lone "-" is taken as the value of --plans, meaning standard input, although it begins with
  // a dash.
  const Parsed parsed = Parse({"--plans", "-", "--csv", "--jobs", "3", "--first-line", "501"});
  ASSERT_EQ(parsed.line.run, CommandLine::Run::Plan) << parsed.err;
  const PlanCommandLine& plan = parsed.line.plan;
  // The outer run is the same as for a single plan, so code that acts on the result has to look at
  // this inner one too.
  ASSERT_EQ(plan.run, PlanCommandLine::Run::Book);
  EXPECT_EQ(plan.book.path, "-");
  EXPECT_EQ(plan.book.output, PlanBookOutput::Csv);
  EXPECT_EQ(plan.book.jobs, 3);
  EXPECT_EQ(plan.book.first_line, 501);
  // JSON lines are the output of a book when no other is asked for.
  EXPECT_EQ(Parse({"--plans", "book.csv"}).line.plan.book.output, PlanBookOutput::JsonLines);
}

TEST(PlanCommandLineTest, HelpShowsThePlansOwnUsage) {
  // The loan has no rate or term, yet the help is answered without an error.
  const Parsed parsed = Parse({"--amount", "1", "--help"});
  EXPECT_EQ(parsed.line.run, CommandLine::Run::Exit);
  EXPECT_EQ(parsed.line.exit_status, ExitStatus::Done);
  EXPECT_TRUE(parsed.out.starts_with("Usage: vantrel plan LOAN")) << parsed.out;
  EXPECT_EQ(parsed.err, "");
}

TEST(PlanCommandLineTest, WrongCommandLinesAreOneLineWithStatus2) {
  // The messages are written without the program's prefix and the closing hint, which the loop
  // adds. A lone --amount 1 is enough for the parser, as the page test shows, so a row built on it
  // fails for the fault it names and not for an incomplete loan. In the last two rows the file
  // name holds an escape character, but the unknown argument is what gets reported.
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
      {{"--plans="}, "--plans needs a file, or - for standard input"},
      {{"a\x1b.toml", "--zz"}, "unknown argument '--zz'"},
      {{"a\x1b.toml", "b\x1b"}, "unknown argument 'b\\x1b'"},
  };
  for (const auto& [arguments, problem] : cases) {
    const Parsed parsed = Parse(arguments);
    // The expected message is printed on a failure to show which row it was.
    EXPECT_EQ(parsed.line.run, CommandLine::Run::Exit) << problem;
    EXPECT_EQ(parsed.line.exit_status, ExitStatus::Usage) << problem;
    EXPECT_EQ(parsed.out, "");
    // The whole line is compared, so a change of wording must be made in the table too. For --xlsx
    // without a value it is "vantrel: --xlsx needs a value (try 'vantrel plan --help')" and a
    // newline; the hint points to the plan's own help.
    EXPECT_EQ(parsed.err, "vantrel: " + problem + " (try 'vantrel plan --help')\n");
  }
}

}  // namespace
}  // namespace vantrel
