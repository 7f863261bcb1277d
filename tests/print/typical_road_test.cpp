// The typical road from the first key to "Exit to DOS ?", with the comparison header and both
// schedules side by side on the printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_fixture.h"
#include "report_oracle.h"

namespace vantrel {
namespace {

TEST(TypicalRoad, PrintsBothSchedulesSideBySideAndLeaves) {
  testing::Session session;
  // The form: balance, term and rate, the offered payment taken with Enter, one principal. The
  // viewer: Esc to the print menu. The menu: report 4, then Esc and Yes.
  session.console.Type("100000\r360\r12\r\r1\r").Esc().Type("4").Esc().Type("y");
  EXPECT_EQ(session.Run(), 0);
  EXPECT_TRUE(session.console.Finished());
  // The form read the payment back from its text 1028.613, as the model's loan has it.
  const std::vector<std::string> expected =
      oracle::ReportLines(reference::Amortize(testing::TypicalLoan()), 4, true);
  EXPECT_EQ(testing::PrintedLines(session.printer.bytes), expected);
  EXPECT_EQ(session.printer.jobs, 1);
}

}  // namespace
}  // namespace vantrel
