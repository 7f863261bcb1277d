// The 80-column rules by which report text reaches the printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/printer_line.h"
#include "support/named_case.h"
#include "support/session.h"

namespace vantrel {
namespace {

using testing::PrintTo;

struct LayoutCase {
  const char* name;
  int column;  // where the write starts
  std::vector<std::string> items;
  LineEnd end;
  std::string bytes;
  int column_after;
};

std::string Repeated(char c, int count) {
  return std::string(static_cast<std::size_t>(count), c);
}

class PrinterLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PrinterLayout, BreaksItemsAndEndsLinesAtColumn80) {
  const LayoutCase& c = GetParam();
  int column = c.column;
  EXPECT_EQ(LayOutPrinterItems(column, c.items, c.end), c.bytes);
  EXPECT_EQ(column, c.column_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterLayout,
    ::testing::Values(
        LayoutCase{"ItemsThatFitShareTheLine", 0, {"abc", "de"}, LineEnd::End, "abcde\r\n", 0},
        LayoutCase{"AnOpenWriteLeavesTheLineGoing", 12, {"abc"}, LineEnd::Open, "abc", 15},
        LayoutCase{"AnEmptyItemIsAnEmptyLine", 0, {""}, LineEnd::End, "\r\n", 0},
        // 70 columns used, 10 left: an 11-character item starts the next line.
        LayoutCase{"AnItemLongerThanTheRestStartsANewLine",
                   70,
                   {Repeated('x', 11)},
                   LineEnd::Open,
                   "\r\n" + Repeated('x', 11),
                   11},
        // Exactly the 10 columns left: it fits, fills column 80 and the line ends at once; the
        // write's own line end then makes an empty line.
        LayoutCase{"FillingColumn80EndsTheLineAtOnce",
                   70,
                   {Repeated('x', 10)},
                   LineEnd::End,
                   Repeated('x', 10) + "\r\n\r\n",
                   0},
        LayoutCase{"FillingColumn80InAnOpenWrite",
                   70,
                   {Repeated('x', 10)},
                   LineEnd::Open,
                   Repeated('x', 10) + "\r\n",
                   0},
        LayoutCase{"AWholeLineOf80IsFollowedByAnEmptyLine",
                   0,
                   {Repeated('x', 80)},
                   LineEnd::End,
                   Repeated('x', 80) + "\r\n\r\n",
                   0},
        LayoutCase{"TheSecondItemBreaks",
                   0,
                   {Repeated('a', 60), Repeated('b', 25)},
                   LineEnd::End,
                   Repeated('a', 60) + "\r\n" + Repeated('b', 25) + "\r\n",
                   0},
        // An item wider than the paper on an empty line is cut at column 80 and goes on.
        LayoutCase{"AnOverlongItemOnAnEmptyLineWraps",
                   0,
                   {Repeated('x', 85)},
                   LineEnd::Open,
                   Repeated('x', 80) + "\r\n" + Repeated('x', 5),
                   5},
        LayoutCase{"AnOverlongItemAfterTextFirstStartsANewLine",
                   10,
                   {Repeated('x', 85)},
                   LineEnd::End,
                   "\r\n" + Repeated('x', 80) + "\r\n" + Repeated('x', 5) + "\r\n",
                   0},
        LayoutCase{"AnEmptyItemFitsOnAnAlmostFullLine", 79, {""}, LineEnd::Open, "", 79}),
    testing::CaseName());

// Consecutive writes continue the same printed line: the column is the program's, not the
// write's, and only a write that reached the printer moves it.
TEST(PrinterWrites, AnOpenWriteIsContinuedByTheNextAndAFailedWriteDoesNotMoveTheColumn) {
  testing::Session session;
  Program& program = session.program();
  PrintText(session.Printing(), {Repeated('a', 50)}, LineEnd::Open);
  EXPECT_EQ(program.print.printer_column, 50);
  session.printer.FailWrite(2, kFaultDeviceFault);
  EXPECT_THROW(PrintText(session.Printing(), {Repeated('b', 40)}),
               Fault);  // no handler installed: it propagates
  EXPECT_EQ(program.print.printer_column, 50);
  PrintText(session.Printing(), {Repeated('b', 29)});  // ends in column 79
  EXPECT_EQ(session.printer.bytes, Repeated('a', 50) + Repeated('b', 29) + "\r\n");
  ASSERT_EQ(session.printer.writes.size(), 3u);
  EXPECT_EQ(session.printer.writes[1], "\r\n" + Repeated('b', 40) + "\r\n");
  EXPECT_EQ(program.print.printer_column, 0);
}

}  // namespace
}  // namespace vantrel
