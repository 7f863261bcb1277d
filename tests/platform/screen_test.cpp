// The text screen: the scrolling print area, line ends, wrapping and clearing.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"
#include "support/test_console.h"

namespace vantrel {
namespace {

using testing::AttributeAt;
using testing::Row;

// Every row starts with its own letter, so that a scroll shows which rows moved.
TextScreen LetteredScreen() {
  TextScreen screen;
  // The letters run from 'A' in row 1 to 'Y' in row 25, and only column 1 gets the attribute 0x1F.
  for (int row = 1; row <= kScreenRows; ++row) {
    PutCell(screen, row, 1, static_cast<uint8_t>('A' + row - 1), 0x1F);
  }
  return screen;
}

char Letter(const TextScreen& screen, int row) {
  return static_cast<char>(CellAt(screen, row, 1).character);
}

TEST(PrintArea, LineEndOnItsLastRowScrollsOnlyItsRows) {
  TextScreen screen = LetteredScreen();
  SetPrintArea(screen, 4, 16);
  MoveCursor(screen, 16, 10);
  EndLine(screen);

  for (int row = 1; row <= 3; ++row) EXPECT_EQ(Letter(screen, row), 'A' + row - 1) << row;
  // Rows 5 to 16 moved up by one: row 4 now shows 'E' and row 15 shows 'P', while the 'D' of row 4
  // is lost.
  for (int row = 4; row <= 15; ++row) EXPECT_EQ(Letter(screen, row), 'A' + row) << row;
  EXPECT_EQ(Row(screen, 16), std::string(80, ' '));
  // Column 1 held 0x1F before the scroll, so this proves that the new row is filled with the
  // default attribute and not just with blanks.
  EXPECT_EQ(AttributeAt(screen, 16, 1), kDefaultAttribute);
  for (int row = 17; row <= kScreenRows; ++row) EXPECT_EQ(Letter(screen, row), 'A' + row - 1);
  EXPECT_EQ(screen.cursor_row, 16);
  EXPECT_EQ(screen.cursor_column, 1);
}

TEST(PrintArea, LineEndAboveItsLastRowOnlyMovesTheCursor) {
  TextScreen screen = LetteredScreen();
  SetPrintArea(screen, 4, 16);
  MoveCursor(screen, 15, 30);
  EndLine(screen);
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(Letter(screen, row), 'A' + row - 1);
  EXPECT_EQ(screen.cursor_row, 16);
  EXPECT_EQ(screen.cursor_column, 1);
}

// No print area is set here, so this also pins down that a new screen scrolls as a whole.
TEST(PrintArea, WholeScreenScrollsOnTheBottomRow) {
  TextScreen screen = LetteredScreen();
  MoveCursor(screen, 25, 1);
  EndLine(screen);
  EXPECT_EQ(Letter(screen, 1), 'B');
  EXPECT_EQ(Letter(screen, 24), 'Y');
  EXPECT_EQ(Letter(screen, 25), ' ');
}

TEST(WriteAtCursor, WritesInTheTextAttributeAndWrapsAfterColumn80) {
  TextScreen screen;
  screen.text_attribute = 0x1A;
  // From column 79, 'a' and 'b' fill columns 79 and 80, and 'c' goes to column 1 of row 6, which
  // leaves the cursor in column 2.
  MoveCursor(screen, 5, 79);
  WriteAtCursor(screen, "abc");
  EXPECT_EQ(Row(screen, 5, 79, 80), "ab");
  EXPECT_EQ(Row(screen, 6, 1, 1), "c");
  EXPECT_EQ(AttributeAt(screen, 5, 80), 0x1A);
  EXPECT_EQ(AttributeAt(screen, 6, 1), 0x1A);
  EXPECT_EQ(screen.cursor_row, 6);
  EXPECT_EQ(screen.cursor_column, 2);
}

TEST(WriteAtCursor, WrapOnTheAreasLastRowScrollsTheArea) {
  TextScreen screen = LetteredScreen();
  SetPrintArea(screen, 4, 16);
  MoveCursor(screen, 16, 80);
  WriteAtCursor(screen, "xy");
  // 'x' filled column 80 of row 16; 'y' needed a new line, which scrolled 'x' up to row 15.
  EXPECT_EQ(Row(screen, 15, 80, 80), "x");
  // The blank after 'y' shows that the scroll had emptied the row before 'y' was written.
  EXPECT_EQ(Row(screen, 16, 1, 2), "y ");
  EXPECT_EQ(Letter(screen, 4), 'E');
  EXPECT_EQ(Letter(screen, 3), 'C');
  EXPECT_EQ(Letter(screen, 17), 'Q');
}

TEST(WriteAtCursor, FullLineFollowedByItsLineEndGivesOneLine) {
  TextScreen screen = LetteredScreen();
  MoveCursor(screen, 25, 1);
  WriteAtCursor(screen, std::string(80, '='));
  // Filling column 80 alone must not scroll: the wrap waits for a next character.
  EXPECT_EQ(Letter(screen, 1), 'A');
  EndLine(screen);
  // Exactly one scroll: a wrap made as soon as column 80 was filled would add a second, with 'C'
  // in row 1 and the full line up in row 23.
  EXPECT_EQ(Letter(screen, 1), 'B');
  EXPECT_EQ(Row(screen, 24), std::string(80, '='));
  EXPECT_EQ(Row(screen, 25), std::string(80, ' '));
}

TEST(ClearScreen, ClearsOnlyThePrintAreaAndHomesTheCursorThere) {
  TextScreen screen = LetteredScreen();
  SetPrintArea(screen, 4, 16);
  MoveCursor(screen, 10, 10);
  ClearScreen(screen);
  EXPECT_EQ(Letter(screen, 3), 'C');
  EXPECT_EQ(Letter(screen, 17), 'Q');
  for (int row = 4; row <= 16; ++row) {
    EXPECT_EQ(Row(screen, row), std::string(80, ' '));
    // Column 1 had 0x1F, so clearing must reset attributes as well as characters.
    EXPECT_EQ(AttributeAt(screen, row, 1), kDefaultAttribute);
  }
  EXPECT_EQ(screen.cursor_row, 4);
  EXPECT_EQ(screen.cursor_column, 1);
}

TEST(ClearScreen, WholeScreenAreaClearsEveryCell) {
  TextScreen screen = LetteredScreen();
  SetPrintArea(screen, 1, kScreenRows);
  ClearScreen(screen);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      EXPECT_EQ(CellAt(screen, row, column), (Cell{' ', kDefaultAttribute}));
    }
  }
  EXPECT_EQ(screen.cursor_row, 1);
  EXPECT_EQ(screen.cursor_column, 1);
}

TEST(PutCell, IgnoresPositionsOutsideTheScreen) {
  TextScreen screen;
  const TextScreen before = screen;
  // The first four positions are one step past each edge in turn. All cells are compared
  // afterwards because a position past the end of a row could land in the next one: column 81 of
  // row 1 would be column 1 of row 2 if the cells were counted on row by row.
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, -5}}) {
    PutCell(screen, row, column, 'X', 0x4F);
  }
  EXPECT_EQ(screen.cells, before.cells);
}

}  // namespace
}  // namespace vantrel
