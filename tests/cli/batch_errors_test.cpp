// Every way a run without the screens fails: one line on standard error, nothing on standard
// output, status 1 for what the loan's data makes fail and 2 for a command line that is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch_support.h"

namespace vantrel::testing {
namespace {

const std::vector<std::string> kLoan = {"--balance", "100000", "--terms", "360", "--apr", "12"};

const std::string kTryHelp = " (try 'vantrel --help')";

// The loans the form or the figures refuse, then the command lines that are wrong.
const std::vector<ErrorCase> kErrors = With(
    kRefusedLoans,
    {
        {"UnknownOption", With(kLoan, {"--csv", "--colour"}), 2,
         "unknown argument '--colour'" + kTryHelp},
        {"MissingValueAtTheEnd",
         {"--csv", "--balance", "100000", "--terms", "360", "--apr"},
         2,
         "--apr needs a value" + kTryHelp},
        {"MissingValueBeforeAnOption",
         {"--balance", "--terms", "360", "--apr", "12", "--csv"},
         2,
         "--balance needs a value" + kTryHelp},
        {"EmptyValue", With(kLoan, {"--payment", "", "--csv"}), 2,
         "--payment needs a value" + kTryHelp},
        {"Report6", With(kLoan, {"--report", "6"}), 2,
         "--report needs a number from 1 to 5" + kTryHelp},
        {"Report0", With(kLoan, {"--report", "0"}), 2,
         "--report needs a number from 1 to 5" + kTryHelp},
        {"ReportNotANumber", With(kLoan, {"--report", "one"}), 2,
         "--report needs a number from 1 to 5" + kTryHelp},
        {"RepeatedOption", With(kLoan, {"--terms", "180", "--csv"}), 2,
         "--terms is given twice" + kTryHelp},
        {"MissingLoanOption",
         {"--balance", "100000", "--terms", "360", "--csv"},
         2,
         "--apr is needed" + kTryHelp},
        {"NoOutput", kLoan, 2, "one of --report, --csv, --summary and --html is needed" + kTryHelp},
        {"TwoOutputs", With(kLoan, {"--csv", "--summary"}), 2,
         "only one of --report, --csv, --summary and --html can be given" + kTryHelp},
        {"ComparisonWithoutReport", With(kLoan, {"--csv", "--comparison"}), 2,
         "--comparison goes with --report" + kTryHelp},
        {"PrinterWithoutReport", With(kLoan, {"--summary", "--printer", "out.prn"}), 2,
         "--printer goes with --report" + kTryHelp},
        {"OutputWithoutHtml", With(kLoan, {"--csv", "--output", "loan.csv"}), 2,
         "--output goes with --html" + kTryHelp},
        {"EmptyOutputFile", With(kLoan, {"--html", "--output="}), 2,
         "--output needs a file name" + kTryHelp},
        // The page of a loan the form refuses is not written: the same line as for the
        // other outputs.
        {"HtmlOfARefusedLoan",
         {"--balance", "100000", "--terms", "360", "--apr", "7.5%", "--html"},
         kBatchFailureStatus,
         "data error in APR% \"7.5%\" (fault 13)"},
        {"OutputFileInAFolderThatIsNotThere",
         With(kLoan, {"--html", "--output", "/nonexistent-folder/loan.html"}), kBatchFailureStatus,
         "'/nonexistent-folder/loan.html' cannot be opened: No such file or directory"},
        // Esc typed into a field would leave the form.
        {"ControlCharacter",
         {"--balance", "100000\x1b", "--terms", "360", "--apr", "12", "--csv"},
         2,
         "--balance holds a control character" + kTryHelp},
    });

class BatchErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BatchErrors, OneLineOnStandardErrorAndNothingOnStandardOutput) {
  const ErrorCase& error = GetParam();
  const BatchResult result = RunBatchLine(error.options);
  EXPECT_EQ(result.status, error.status);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vantrel: " + error.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchErrors, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                           return std::string(info.param.name);
                         });

// A Terms refused after an earlier field already failed: the first failure is the one named.
TEST(BatchFirstError, IsTheOneNamed) {
  const BatchResult result = RunBatchLine(
      {"--balance", "1e39", "--terms", "400", "--apr", "12", "--payment", "900", "--csv"});
  EXPECT_EQ(result.status, kBatchFailureStatus);
  EXPECT_EQ(result.err, "vantrel: data error in Balance \"1e39\" (fault 6)\n");
}

}  // namespace
}  // namespace vantrel::testing
