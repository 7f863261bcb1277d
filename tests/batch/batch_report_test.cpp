// --report N prints exactly what the print menu prints for the same loan typed into the screens.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "batch_support.h"
#include "support/file_text.h"
#include "support/scoped_removal.h"
#include "words/table_lines.h"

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
  loan.type_form(session.console);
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
                         ::testing::Values(kTypicalRoad, kMonthlyAmount, kTypedPayment),
                         CaseName());

TEST(BatchReportPrinter, DestinationGetsTheReportAndStandardOutputNothing) {
  // The process's own name: suites of other build trees may run at the same time.
  const std::string path =
      ::testing::TempDir() + "vantrel_batch_report." + std::to_string(getpid()) + ".prn";
  // The printer appends: a file left by an earlier run would be more than the report.
  std::remove(path.c_str());
  const ScopedRemoval removal(path);
  const std::vector<std::string> options = ReportOptions(kTypicalRoad, {4, false});
  const BatchResult printed = RunBatchLine(With(options, {"--printer", path}));
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(printed.err, "");
  EXPECT_EQ(FileText(path), RunBatchLine(options).out);
}

TEST(BatchReportPrinter, UnusableDestinationFailsWithOneLine) {
  const struct {
    std::string destination;
    std::string message;
  } cases[] = {
      // The directory does not exist: opening fails with ENOENT, the printer's device fault 25.
      {"/nonexistent-vantrel-dir/r.prn",
       "vantrel: printing to '/nonexistent-vantrel-dir/r.prn' failed: printer not ready (fault "
       "25)\n"},
      // No space left (ENOSPC): out of paper, 27.
      {"/dev/full", "vantrel: printing to '/dev/full' failed: printer out of paper (fault 27)\n"},
      // The destination is echoed with its control characters escaped.
      {"/nonexistent-vantrel-dir/\x1b[2J.prn",
       "vantrel: printing to '/nonexistent-vantrel-dir/\\x1b[2J.prn' failed: printer not ready "
       "(fault 25)\n"},
  };
  for (const auto& c : cases) {
    const BatchResult printed =
        RunBatchLine(With(ReportOptions(kTypicalRoad, {5, false}), {"--printer", c.destination}));
    EXPECT_EQ(printed.status, ExitCode(ExitStatus::Failed)) << c.destination;
    EXPECT_EQ(printed.out, "");
    EXPECT_EQ(printed.err, c.message);
  }
}

// All or nothing: a report that a file-size limit would cut short (EFBIG, which the errno map
// makes fault 57, named in plain words) is refused before a byte of it is written, and the file
// keeps its length to the byte.
TEST(BatchReportPrinter, AFileThatFailsIsLeftAsLongAsItWas) {
  const std::string path =
      ::testing::TempDir() + "vantrel_batch_limit." + std::to_string(getpid()) + ".prn";
  const ScopedRemoval removal(path);
  const std::string earlier = "an earlier report\r\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << earlier;
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  limited.rlim_cur = 1000;  // report 4 has thousands of bytes
  ASSERT_LT(limited.rlim_cur, before.rlim_max);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const BatchResult printed =
      RunBatchLine(With(ReportOptions(kTypicalRoad, {4, false}), {"--printer", path}));
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(printed.status, ExitCode(ExitStatus::Failed));
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(printed.err,
            "vantrel: printing to '" + path + "' failed: file-size limit reached (fault 57)\n");
  EXPECT_EQ(FileText(path), earlier);
}

// A reader that takes part of the report and goes away: what it took cannot be taken back, and
// the message says so.
TEST(BatchReportPrinter, AReportThatCannotBeTakenBackIsCalledIncomplete) {
  const std::string path =
      ::testing::TempDir() + "vantrel_batch_fifo." + std::to_string(getpid()) + ".prn";
  const ScopedRemoval removal(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // The reader is there before the report; a pipe of one page holds a part of report 4 only.
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 4096);
  std::thread going_away([reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    char taken[100];
    [[maybe_unused]] const ssize_t read_bytes = read(reader, taken, sizeof taken);
    close(reader);
  });
  const BatchResult printed =
      RunBatchLine(With(ReportOptions(kTypicalRoad, {4, false}), {"--printer", path}));
  going_away.join();
  EXPECT_EQ(printed.status, ExitCode(ExitStatus::Failed));
  EXPECT_EQ(printed.err, "vantrel: printing to '" + path +
                             "' failed: printer not ready (fault 25); the report there is "
                             "incomplete\n");
}

}  // namespace
}  // namespace vantrel::testing
