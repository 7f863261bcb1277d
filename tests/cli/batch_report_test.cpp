// --report N prints exactly what the print menu prints for the same loan typed into the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch_support.h"
#include "table/table_lines.h"

namespace vantrel::testing {
namespace {

struct ReportChoice {
  int report;
  bool comparison;  // report 1's question answered Yes
};

constexpr ReportChoice kReports[] = {{1, false}, {1, true},  {2, false},
                                     {3, false}, {4, false}, {5, false}};

std::vector<std::string> ReportOptions(const LoanCase& loan, ReportChoice choice) {
  std::vector<std::string> options =
      With(loan.options, {"--report", std::to_string(choice.report)});
  if (choice.comparison) options.push_back("--comparison");
  return options;
}

// The loan typed into the form, Esc from the table to the print menu, the report's key (and for
// report 1 the answer to its question), then Esc and Yes at the exit question.
std::string PrintedFromMenu(const LoanCase& loan, ReportChoice choice) {
  Session session;
  loan.typeForm(session.console);
  session.console.Esc().Type(std::to_string(choice.report));
  if (choice.report == 1) session.console.Type(choice.comparison ? "y" : "n");
  session.console.Esc().Type("y");
  EXPECT_EQ(session.Run(), 0);
  EXPECT_TRUE(session.console.Finished());
  return session.printer.bytes;
}

class BatchReport : public ::testing::TestWithParam<LoanCase> {};

TEST_P(BatchReport, EveryReportIsByteForByteWhatThePrintMenuPrints) {
  for (const ReportChoice choice : kReports) {
    SCOPED_TRACE("report " + std::to_string(choice.report) +
                 (choice.comparison ? " with the comparison" : ""));
    const BatchResult batch = RunBatchLine(ReportOptions(GetParam(), choice));
    EXPECT_EQ(batch.status, 0);
    EXPECT_EQ(batch.err, "");
    EXPECT_EQ(batch.out, PrintedFromMenu(GetParam(), choice));
  }
}

TEST_P(BatchReport, ComparisonPutsTheHeaderBeforeReport1sTitle) {
  const std::vector<std::string> with =
      PrintedLines(RunBatchLine(ReportOptions(GetParam(), {1, true})).out);
  const std::vector<std::string> without =
      PrintedLines(RunBatchLine(ReportOptions(GetParam(), {1, false})).out);
  const std::string title = "                                 Amortization 1";
  ASSERT_FALSE(with.empty());
  ASSERT_GT(without.size(), 1u);
  // Yes: the header, whose last two lines are empty, then the title and no short header.
  EXPECT_EQ(with[0], kTableTitleLine);
  const auto title_line = std::find(with.begin(), with.end(), title);
  ASSERT_NE(title_line, with.end());
  ASSERT_GE(title_line - with.begin(), 12);
  EXPECT_EQ(*(title_line - 1), "");
  EXPECT_EQ(*(title_line - 2), "");
  EXPECT_TRUE(std::none_of(with.begin(), with.end(), [](const std::string& line) {
    return line.starts_with("Amount Financed:");
  }));
  // No: the title first, then the short header.
  EXPECT_EQ(without[0], title);
  EXPECT_TRUE(without[1].starts_with("Amount Financed:")) << without[1];
}

INSTANTIATE_TEST_SUITE_P(Loans, BatchReport,
                         ::testing::Values(kTypicalRoad, kMonthlyAmount, kTypedPayment), CaseName);

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(BatchReportPrinter, DestinationGetsTheReportAndStandardOutputNothing) {
  const std::string path = ::testing::TempDir() + "vantrel_batch_report.prn";
  std::remove(path.c_str());
  const std::vector<std::string> options = ReportOptions(kTypicalRoad, {4, false});
  const BatchResult printed = RunBatchLine(With(options, {"--printer", path}));
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(printed.err, "");
  EXPECT_EQ(FileText(path), RunBatchLine(options).out);
  std::remove(path.c_str());
}

TEST(BatchReportPrinter, UnusableDestinationFailsWithOneLine) {
  // The directory does not exist: opening fails with ENOENT, the printer's device fault 25.
  const BatchResult printed = RunBatchLine(With(ReportOptions(kTypicalRoad, {5, false}),
                                                {"--printer", "/nonexistent-vantrel-dir/r.prn"}));
  EXPECT_EQ(printed.status, kBatchFailureStatus);
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(printed.err,
            "vantrel: printing to '/nonexistent-vantrel-dir/r.prn' failed (fault 25)\n");
}

}  // namespace
}  // namespace vantrel::testing
