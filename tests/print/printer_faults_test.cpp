// Printer faults while a report prints: the device-error window for each fault number, and after
// the key the rest of the failed write, without the part that had already gone out.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "print_fixture.h"
#include "report_oracle.h"
#include "support/named_case.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::JoinedLines;
using testing::Row;

struct FaultCase {
  const char* name;
  const char* keys;  // the report's menu key
  int report;
  int failing_write;  // counting from 1
  int16_t fault;
  int repeat;           // attempts that fail in a row
  std::size_t partial;  // bytes of each failed attempt that reach the paper
  std::vector<std::tuple<int, int, std::string>> window;  // row, first column, text
};

class PrinterFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PrinterFault, ShowsItsWindowAndSendsOnlyWhatDidNotGoOut) {
  const FaultCase& c = GetParam();
  testing::PrintSession print(testing::TypicalLoan());
  testing::Session& session = print.session;
  std::vector<TextScreen> windows;
  session.console.on_wait = [&](const TextScreen& screen, std::chrono::milliseconds) {
    if (Row(screen, 17, 54, 67) == " Device Error ") windows.push_back(screen);
  };
  session.printer.FailWrite(c.failing_write, c.fault, c.repeat, c.partial);
  print.Menu(c.keys + std::string(static_cast<std::size_t>(c.repeat), ' '));

  ASSERT_EQ(windows.size(), static_cast<std::size_t>(c.repeat));
  for (const TextScreen& shown : windows) {
    for (int row = 18; row <= 23; ++row) {
      std::string expected(33, ' ');
      for (const auto& [line_row, column, text] : c.window) {
        if (line_row == row)
          expected.replace(static_cast<std::size_t>(column - 45), text.size(), text);
      }
      EXPECT_EQ(Row(shown, row, 45, 77), expected) << "row " << row;
    }
  }
  // Each attempt after a failed one carries what had not gone out: `partial` bytes fewer.
  const std::vector<std::string>& writes = session.printer.writes;
  const std::size_t first = static_cast<std::size_t>(c.failing_write - 1);
  ASSERT_GT(writes.size(), first + static_cast<std::size_t>(c.repeat));
  for (int k = 1; k <= c.repeat; ++k) {
    const std::size_t k_bytes = static_cast<std::size_t>(k);
    EXPECT_EQ(writes[first + k_bytes], writes[first].substr(k_bytes * c.partial));
  }
  // The paper holds the whole report, every byte once.
  EXPECT_EQ(session.printer.bytes,
            JoinedLines(
                oracle::ReportLines(reference::Amortize(testing::TypicalLoan()), c.report, true)));
  EXPECT_EQ(print.program().platform.kit.open_window_count, 1) << "only the menu is left open";
  EXPECT_EQ(session.printer.jobs, 1);
}

const std::tuple<int, int, std::string> kPressSpace{21, 48, "Press space bar to continue."};

INSTANTIATE_TEST_SUITE_P(
    Faults, PrinterFault,
    ::testing::Values(
        // Write 3 is header line 3.
        FaultCase{"DeviceFault", "5", 5, 3, 25, 1, 10, {{19, 55, "Check Printer"}, kPressSpace}},
        // Write 4 is the left half of line 4, which leaves the line open.
        FaultCase{
            "OutOfPaper", "5", 5, 4, 27, 1, 5, {{19, 52, "Printer out of paper"}, kPressSpace}},
        // Write 13 is the last empty line; the window comes back while the fault lasts.
        FaultCase{"AnyOtherFaultTwice",
                  "5",
                  5,
                  13,
                  57,
                  2,
                  0,
                  {{19, 54, "Program Halted."}, {20, 52, "Check Printer Ect."}, kPressSpace}},
        // Write 20 is a table row of report 4: 13 header writes, the titles and rules, row 5.
        FaultCase{"DeviceFaultInATableRow",
                  "4",
                  4,
                  20,
                  25,
                  1,
                  30,
                  {{19, 55, "Check Printer"}, kPressSpace}}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel
