// Every way a run without the screens fails: one line on standard error, nothing on standard
// output, status 1 for what the loan's data makes fail and 2 for a command line that is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch_support.h"
#include "support/named_case.h"

namespace vantrel::testing {
namespace {

// Runs command lines that must fail and compares the status and both output streams with the exact
// expected result. The cases are one table: kRefusedLoans from the support header comes first, and
// the ErrorCase overload of With appends the entries written here. BatchErrors runs its single
// test body once for each entry, through RunBatchLine, which parses and runs in this process with
// string streams in place of the real ones. A separate test gives two bad fields at once, because
// the table's loans do not settle which is reported. kLoan is a complete loan with no output
// option, so a case adds the output it needs, and NoOutput uses it bare.
const std::vector<std::string> kLoan = {"--balance", "100000", "--terms", "360", "--apr", "12"};

// The ending of most messages with status Usage, joined to each one in the table. The two cases
// where the form would stop inside a number, "--5" and 36 followed by a two-byte character, have
// status Usage but no such ending, and no case with status Failed has it. So the ending cannot be
// added by status in the test body; each entry spells out its whole message. This constant, like
// kLoan, must stay above kErrors: objects at namespace scope in one file are initialised in the
// order of their definitions, and kErrors copies their text while it is built.
const std::string kTryHelp = " (try 'vantrel --help')";

// The loans the form or the figures refuse, then the command lines that are wrong.
const std::vector<ErrorCase> kErrors =
    With(kRefusedLoans,
         {
             {"UnknownOption", With(kLoan, {"--csv", "--colour"}), ExitCode(ExitStatus::Usage),
              "unknown argument '--colour'" + kTryHelp},
             {"MissingValueAtTheEnd",
              {"--csv", "--balance", "100000", "--terms", "360", "--apr"},
              ExitCode(ExitStatus::Usage),
              "--apr needs a value" + kTryHelp},
             {"MissingValueBeforeAnOption",
              {"--balance", "--terms", "360", "--apr", "12", "--csv"},
              ExitCode(ExitStatus::Usage),
              "--balance needs a value" + kTryHelp},
             {"EmptyValue", With(kLoan, {"--payment", "", "--csv"}), ExitCode(ExitStatus::Usage),
              "--payment needs a value" + kTryHelp},
             {"Report6", With(kLoan, {"--report", "6"}), ExitCode(ExitStatus::Usage),
              "--report needs a number from 1 to 5" + kTryHelp},
             {"Report0", With(kLoan, {"--report", "0"}), ExitCode(ExitStatus::Usage),
              "--report needs a number from 1 to 5" + kTryHelp},
             {"ReportNotANumber", With(kLoan, {"--report", "one"}), ExitCode(ExitStatus::Usage),
              "--report needs a number from 1 to 5" + kTryHelp},
             {"RepeatedOption", With(kLoan, {"--terms", "180", "--csv"}),
              ExitCode(ExitStatus::Usage), "--terms is given twice" + kTryHelp},
             {"MissingLoanOption",
              {"--balance", "100000", "--terms", "360", "--csv"},
              ExitCode(ExitStatus::Usage),
              "--apr is needed" + kTryHelp},
             {"NoOutput", kLoan, ExitCode(ExitStatus::Usage),
              "one of --report, --csv, --summary and --html is needed" + kTryHelp},
             {"TwoOutputs", With(kLoan, {"--csv", "--summary"}), ExitCode(ExitStatus::Usage),
              "only one of --report, --csv, --summary and --html can be given" + kTryHelp},
             {"ComparisonWithoutReport", With(kLoan, {"--csv", "--comparison"}),
              ExitCode(ExitStatus::Usage), "--comparison goes with --report" + kTryHelp},
             {"PrinterWithoutReport", With(kLoan, {"--summary", "--printer", "out.prn"}),
              ExitCode(ExitStatus::Usage), "--printer goes with --report" + kTryHelp},
             {"OutputWithoutHtml", With(kLoan, {"--csv", "--output", "loan.csv"}),
              ExitCode(ExitStatus::Usage), "--output goes with --html" + kTryHelp},
             {"EmptyOutputFile", With(kLoan, {"--html", "--output="}), ExitCode(ExitStatus::Usage),
              "--output needs a file name" + kTryHelp},
             // The page of a loan the form refuses is not written: the same line as for the
             // other outputs.
             {"HtmlOfARefusedLoan",
              {"--balance", "100000", "--terms", "360", "--apr", "7.5%", "--html"},
              ExitCode(ExitStatus::Failed),
              "data error in APR%: misplaced type mark in \"7.5%\" (fault 13)"},
             {"OutputFileInAFolderThatIsNotThere",
              With(kLoan, {"--html", "--output", "/nonexistent-folder/loan.html"}),
              ExitCode(ExitStatus::Failed),
              "'/nonexistent-folder/loan.html' could not be written: No such file or directory"},
             // The form would read a number of the text and leave the rest: a text that begins
             // with dashes reads 0, a character of two bytes stops it as one character.
             {"ATextBeginningWithDashes",
              {"--balance=--5", "--terms", "360", "--apr", "12", "--csv"},
              ExitCode(ExitStatus::Usage),
              "--balance \"--5\": the form reads 0 and stops at \"-\""},
             {"CharactersNotBytes",
              {"--balance", "100000", "--terms", "36\xC3\xA9", "--apr", "12", "--summary"},
              ExitCode(ExitStatus::Usage),
              "--terms \"36\xC3\xA9\": the form reads 36 and stops at \"\xC3\xA9\""},
             // Esc typed into a field would leave the form.
             {"ControlCharacter",
              {"--balance", "100000\x1b", "--terms", "360", "--apr", "12", "--csv"},
              ExitCode(ExitStatus::Usage),
              "--balance holds a control character" + kTryHelp},
             // The euro sign is not on the keyboard the form reads.
             {"EuroSign",
              {"--balance", "100000", "--terms", "360", "--apr", "7\xE2\x82\xAC", "--csv"},
              ExitCode(ExitStatus::Usage),
              "--apr holds a character that cannot be typed" + kTryHelp},
             {"ByteThatIsNotUtf8",
              {"--balance", "100\xFF", "--terms", "360", "--apr", "12", "--csv"},
              ExitCode(ExitStatus::Usage),
              "--balance holds a character that cannot be typed" + kTryHelp},
             {"OutputOptionTwice", With(kTypical, {"--csv", "--csv"}), ExitCode(ExitStatus::Usage),
              "--csv is given twice" + kTryHelp},
             {"OptionTwiceInTwoForms", With(kTypical, {"--summary", "--balance=1"}),
              ExitCode(ExitStatus::Usage), "--balance is given twice" + kTryHelp},
             {"PrinterTwice", With(kTypical, {"--summary", "--printer=x", "--printer=y"}),
              ExitCode(ExitStatus::Usage), "--printer is given twice" + kTryHelp},
             {"ValueOfAnOptionThatTakesNone", With(kTypical, {"--summary=yes"}),
              ExitCode(ExitStatus::Usage), "--summary takes no value" + kTryHelp},
             // The loan book's options: each goes with --loans, and --loans with one summary and no
             // loan of its own. They fail before any book is read.
             {"SummaryCsvWithoutLoans",
              {"--summary-csv", "--balance", "1"},
              ExitCode(ExitStatus::Usage),
              "--summary-csv goes with --loans" + kTryHelp},
             {"JobsWithoutLoans",
              {"--summary", "--jobs", "2"},
              ExitCode(ExitStatus::Usage),
              "--jobs goes with --loans" + kTryHelp},
             {"FirstLineWithoutLoans",
              {"--summary", "--first-line", "2"},
              ExitCode(ExitStatus::Usage),
              "--first-line goes with --loans" + kTryHelp},
             {"ColumnsWithoutLoans",
              {"--summary", "--columns", "Principal=balance"},
              ExitCode(ExitStatus::Usage),
              "--columns goes with --loans" + kTryHelp},
             {"IgnoreColumnsWithoutLoans",
              {"--summary", "--ignore-columns"},
              ExitCode(ExitStatus::Usage),
              "--ignore-columns goes with --loans" + kTryHelp},
             {"LoansWithoutASummary",
              {"--loans", "-"},
              ExitCode(ExitStatus::Usage),
              "--loans needs one of --summary and --summary-csv" + kTryHelp},
             {"LoansWithBothSummaries",
              {"--loans", "-", "--summary", "--summary-csv"},
              ExitCode(ExitStatus::Usage),
              "--loans needs one of --summary and --summary-csv" + kTryHelp},
             {"LoanOptionWithLoans",
              {"--loans", "-", "--summary", "--terms", "360"},
              ExitCode(ExitStatus::Usage),
              "--terms cannot be given with --loans: the loans come from the file" + kTryHelp},
             {"ReportWithLoans",
              {"--loans", "-", "--report", "4"},
              ExitCode(ExitStatus::Usage),
              "--report cannot be given with --loans" + kTryHelp},
             {"CsvWithLoans",
              {"--loans", "-", "--csv"},
              ExitCode(ExitStatus::Usage),
              "--csv cannot be given with --loans" + kTryHelp},
             {"EmptyLoansFile",
              {"--loans=", "--summary"},
              ExitCode(ExitStatus::Usage),
              "--loans needs a file, or - for standard input" + kTryHelp},
             {"Jobs0",
              {"--loans", "-", "--summary", "--jobs", "0"},
              ExitCode(ExitStatus::Usage),
              "--jobs needs a number from 1 to 1024" + kTryHelp},
             {"Jobs1025",
              {"--loans", "-", "--summary", "--jobs", "1025"},
              ExitCode(ExitStatus::Usage),
              "--jobs needs a number from 1 to 1024" + kTryHelp},
             {"JobsNotANumber",
              {"--loans", "-", "--summary", "--jobs", "2x"},
              ExitCode(ExitStatus::Usage),
              "--jobs needs a number from 1 to 1024" + kTryHelp},
             {"JobsWithAPlusSign",
              {"--loans", "-", "--summary", "--jobs=+2"},
              ExitCode(ExitStatus::Usage),
              "--jobs needs a number from 1 to 1024" + kTryHelp},
             {"FirstLine0",
              {"--loans", "-", "--summary", "--first-line", "0"},
              ExitCode(ExitStatus::Usage),
              "--first-line needs a line number from 1" + kTryHelp},
             {"FirstLineNegative",
              {"--loans", "-", "--summary", "--first-line=-5"},
              ExitCode(ExitStatus::Usage),
              "--first-line needs a line number from 1" + kTryHelp},
         });

// Holds no state, so the cases cannot affect each other through the fixture. The type exists to
// give TEST_P its ErrorCase parameter and the suite its name.
class BatchErrors : public ::testing::TestWithParam<ErrorCase> {};

// Takes Report6 as: kLoan plus "--report 6", status Usage, nothing on standard output, and
// "vantrel: --report needs a number from 1 to 5 (try 'vantrel --help')" with a line end on
// standard error. The checks are EXPECT and not ASSERT, so a case that goes wrong shows its
// status, its output and its message together.
TEST_P(BatchErrors, OneLineOnStandardErrorAndNothingOnStandardOutput) {
  // The options hold no program name; RunBatchLine puts "vantrel" in front of them as the first
  // argument.
  const ErrorCase& error = GetParam();
  // One call covers both places of failure. If the parser does not ask for a batch run, the status
  // is the one it left in exit_status; otherwise it is what RunBatch returns. A line taken as a
  // request for the screens adds a failure of its own inside the helper.
  const BatchResult result = RunBatchLine(error.options);
  // Tells a wrong command line from a loan that is refused: "--apr 7.5%" expects Failed, while
  // "--apr" with a euro sign expects Usage.
  EXPECT_EQ(result.status, error.status);
  // Output begun before the failure would show here. ScheduleOverflow asks for --csv and overflows
  // only in month 2, yet no row of month 1 may have been printed.
  EXPECT_EQ(result.out, "");
  // Equality of the whole text, so a second line, a missing line end or an extra blank fails. The
  // table's messages leave out the prefix and the line end, which are added here. Text quoted from
  // the command line is compared byte for byte: CharactersNotBytes expects the two bytes C3 A9
  // unescaped.
  EXPECT_EQ(result.err, "vantrel: " + error.message + "\n");
}

// The cases of kRefusedLoans share this suite with those listed above, and GoogleTest demands test
// names that are unique within a suite and made of letters, digits and underscores. The leading ::
// on ValuesIn matters: inside this namespace a plain testing means vantrel::testing, where
// CaseName is found.
INSTANTIATE_TEST_SUITE_P(Cases, BatchErrors, ::testing::ValuesIn(kErrors), testing::CaseName());

// A Terms refused after an earlier field already failed: the first failure is the one named.
TEST(BatchFirstError, IsTheOneNamed) {
  // Each of the two fields fails alone in kRefusedLoans: 1e39 is beyond the largest single, about
  // 3.4e38, and 400 is more than 360 months.
  const BatchResult result = RunBatchLine(
      {"--balance", "1e39", "--terms", "400", "--apr", "12", "--payment", "900", "--csv"});
  // Either refusal gives Failed, so the status cannot show which field was named; the message
  // below decides that.
  EXPECT_EQ(result.status, ExitCode(ExitStatus::Failed));
  // Because the whole text must match, this also shows that no line about Terms follows the one
  // about Balance.
  EXPECT_EQ(result.err, "vantrel: data error in Balance: overflow in \"1e39\" (fault 6)\n");
}

}  // namespace
}  // namespace vantrel::testing
