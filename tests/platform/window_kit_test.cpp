// The window kit: attributes, centring, the window stack with its saved cells, the orderly stops,
// and the texts on and in windows.
#include <gtest/gtest.h>

#include <string>

#include "kit_fixture.h"
#include "platform/platform.h"
#include "platform/window_kit.h"
#include "support/test_console.h"

namespace vantrel {
namespace {

using testing::AttributeAt;
using testing::Row;

// Checks the window kit by what it leaves in the cells of the text screen. The first two tests run
// tables through the attribute and centring sums; the others open windows, write in them and close
// them on the fixture's patterned screen, often against a copy taken beforehand. Windows form a
// stack: texts go to the newest one, and closing takes that one off and puts back the cells it
// covered. What the kit refuses to do ends in a ProgramExit with status 0, after a message at the
// cursor, which is why those tests place the cursor first.
struct AttributeCase {
  int foreground, background;
  int expected;
};

TEST(TextAttribute, ModuloBlinkAndEightBecomesSeven) {
  // The expected values follow one sum: the foreground modulo 32, plus 16 times the background
  // modulo 8, plus 112 if that foreground is above 15. Only a total of exactly 8 is turned into 7.
  // For example, 10 on 1 gives 10 + 16 = 26, which is 0x1A.
  const AttributeCase cases[] = {
      {15, 9, 0x1F},  // the ordinary windows: background 9 is 1 after the modulo
      {14, 9, 0x1E},  // error windows
      {15, 7, 0x7F},  // the field being edited
      {10, 1, 0x1A},  // accent labels
      {12, 0, 0x0C}, {0, 0, 0x00}, {8, 0, 0x07},  // the one result that changes: dark grey on black
      {8, 8, 0x07},                               // background 8 is 0, so this is 8 as well
      {8, 1, 0x18},                               // 8 only as the whole result
      {40, 9, 0x18},  // foreground 40 is 8 after the modulo, background 1
      {16, 0, 0x80},  // 16 + 112: blinking black on black
      {31, 1, 0x9F},  // 16 + 31 + 112: blinking bright white on blue
      {24, 0, 0x88},  // 24 + 112 = 136, not 8
  };
  for (const AttributeCase& c : cases) {
    EXPECT_EQ(TextAttribute(c.foreground, c.background), c.expected)
        << c.foreground << ", " << c.background;
  }
}

// One text to centre: the expected column is start + width / 2 - length / 2, worked out with its
// half and then rounded.
struct CentreCase {
  int start, width, length;
  int expected;
};

TEST(CentredColumn, RoundsHalvesToEven) {
  // Halves must go both ways: 18.5 goes down to 18 but 15.5 goes up to 16, so always rounding up
  // or always cutting off fails some of these cases.
  const CentreCase cases[] = {
      {15, 50, 43, 18},  // 18.5: the help lines
      {26, 29, 22, 30},  // 29.5: the title
      {44, 35, 12, 56},  // 55.5: " Data Error "
      {44, 35, 28, 48},  // 47.5
      {4, 35, 6, 18},    // 18.5: "Totals"
      {4, 35, 12, 16},   // 15.5: "360 Payments"
      {44, 35, 24, 50},  // 49.5
      {28, 25, 10, 36},  // 35.5: "Print Menu"
      {23, 35, 19, 31},  // 31 exactly
      {44, 35, 15, 54},  // 54 exactly
      {1, 80, 0, 41},    // an empty text: 41 exactly
  };
  for (const CentreCase& c : cases) {
    EXPECT_EQ(CentredColumn(c.start, c.width, c.length), c.expected)
        << c.start << " " << c.width << " " << c.length;
  }
}

class WindowKitTest : public ::testing::Test, protected testing::KitFixture {
 protected:
  // Returns a reference, so a test can also set the window count back through it.
  WindowKit& kit() { return platform->kit; }
};

// Checks a frame-2 window's frame bytes and its blank interior, all in the attribute.
void ExpectDoubleFrame(const TextScreen& screen, int top, int left, int height, int width,
                       uint8_t attribute) {
  // Both ends are inclusive: top 17 with height 8 gives bottom 24, and left 44 with width 35 gives
  // right 78.
  const int bottom = top + height - 1, right = left + width - 1;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const bool edge_row = row == top || row == bottom;
      const bool edge_column = column == left || column == right;
      uint8_t expected = ' ';
      // Corners come first because a corner lies on an edge row and an edge column, and would
      // otherwise be expected to be a plain edge.
      if (edge_row && edge_column) {
        // These are the double-line box characters of code page 437: 201 and 187 at the top, 200
        // and 188 at the bottom, with 205 across and 186 down the sides.
        expected = row == top ? (column == left ? 201 : 187) : (column == left ? 200 : 188);
      } else if (edge_row) {
        expected = 205;
      } else if (edge_column) {
        expected = 186;
      }
      EXPECT_EQ(CellAt(screen, row, column), (Cell{expected, attribute}))
          << "row " << row << " column " << column;
    }
  }
}

TEST_F(WindowKitTest, DoubleFrameWindowFillsItsRectangleOnly) {
  const TextScreen before = screen();
  OpenWindow(*platform, {.row = 17, .column = 44, .height = 8, .width = 35}, 0x1E, true);
  ExpectDoubleFrame(screen(), 17, 44, 8, 35, 0x1E);
  // Around the rectangle nothing changed.
  for (int row = 16; row <= 25; ++row) {
    // The window covers rows 17 to 24 and columns 44 to 78, so these loops walk the ring of cells
    // directly outside it.
    for (int column : {43, 79}) {
      EXPECT_EQ(CellAt(screen(), row, column), CellAt(before, row, column));
    }
  }
  for (int column = 43; column <= 79; ++column) {
    EXPECT_EQ(CellAt(screen(), 16, column), CellAt(before, 16, column));
    EXPECT_EQ(CellAt(screen(), 25, column), CellAt(before, 25, column));
  }
  EXPECT_EQ(kit().open_window_count, 1);
}

TEST_F(WindowKitTest, FrameStyleZeroIsAllBlanks) {
  // Without a frame, even a window one row high has its whole row free for text.
  OpenWindow(*platform, {.row = 7, .column = 39, .height = 1, .width = 13}, 0x7F, false);
  EXPECT_EQ(Row(screen(), 7, 39, 51), std::string(13, ' '));
  for (int column = 39; column <= 51; ++column) EXPECT_EQ(AttributeAt(screen(), 7, column), 0x7F);
}

TEST_F(WindowKitTest, ClosingRestoresTheCellsBeneathNestedWindows) {
  const TextScreen original = screen();
  OpenWindow(*platform, {.row = 1, .column = 26, .height = 4, .width = 29}, 0x1F, true);
  // Text written after opening has to come back as well, so the next window must save the cells as
  // they are on the screen at that moment.
  WindowCentreLine(*platform, 1, " Vantrel Amortization ");
  const TextScreen with_first = screen();
  // Overlaps the first window and the pattern around it.
  OpenWindow(*platform, {.row = 3, .column = 20, .height = 6, .width = 20}, 0x0C, true);
  // This one overlaps both earlier windows, so the cells it saves belong partly to each of them.
  OpenWindow(*platform, {.row = 2, .column = 30, .height = 3, .width = 40}, 0x1E, false);
  EXPECT_EQ(kit().open_window_count, 3);
  CloseWindow(*platform);
  CloseWindow(*platform);
  // Closing runs in reverse order of opening, so two closes leave just the first window, with its
  // text intact.
  EXPECT_EQ(screen().cells, with_first.cells);
  CloseWindow(*platform);
  EXPECT_EQ(screen().cells, original.cells);
  EXPECT_EQ(kit().open_window_count, 0);
}

TEST_F(WindowKitTest, WindowsReachingPastTheScreenEdgeAreClippedAndRestored) {
  const TextScreen original = screen();
  // Rows 23 to 28 and columns 75 to 84, of which rows 23 to 25 and columns 75 to 80 are on the
  // screen.
  OpenWindow(*platform, {.row = 23, .column = 75, .height = 6, .width = 10}, 0x1F, true);
  // Rows -2 to 2 and columns -3 to 2, so only the four cells in rows and columns 1 and 2 can show.
  OpenWindow(*platform, {.row = -2, .column = -3, .height = 5, .width = 6}, 0x1E, true);
  EXPECT_EQ(CellAt(screen(), 23, 75), (Cell{201, 0x1F}));
  EXPECT_EQ(CellAt(screen(), 23, 80), (Cell{205, 0x1F}));  // the right edge is off the screen
  // The bottom edge would be row 28, so row 25 still shows the left side and not a corner.
  EXPECT_EQ(CellAt(screen(), 25, 75), (Cell{186, 0x1F}));
  EXPECT_EQ(CellAt(screen(), 2, 2), (Cell{188, 0x1E}));  // only the bottom right corner shows
  CloseWindow(*platform);
  CloseWindow(*platform);
  EXPECT_EQ(screen().cells, original.cells);
}

TEST_F(WindowKitTest, ThirtyFirstWindowStopsTheProgram) {
  for (int n = 1; n <= kMaxWindows; ++n) {
    // The positions vary but stay on the screen: the lowest window ends in row 23 and the 30th in
    // column 40.
    OpenWindow(*platform, {.row = 1 + n % 20, .column = 1 + n, .height = 4, .width = 10}, 0x1F,
               true);
    EXPECT_EQ(kit().open_window_count, n);
  }
  platform->screen.text_attribute = kDefaultAttribute;
  // Row 24 leaves room for the message's line end; on row 25 it would scroll the screen.
  MoveCursor(screen(), 24, 1);
  try {
    OpenWindow(*platform, {.row = 1, .column = 1, .height = 4, .width = 10}, 0x1F, true);
    FAIL() << "the 31st window opened";
  } catch (const ProgramExit& stop) {
    EXPECT_EQ(stop.status, 0);
  }
  EXPECT_EQ(Row(screen(), 24, 1, 17), "Too many windows.");
  EXPECT_EQ(screen().cursor_row, 25);  // written as a line: the line has ended
  EXPECT_EQ(screen().cursor_column, 1);
  // The refused window is not counted.
  EXPECT_EQ(kit().open_window_count, kMaxWindows);
}

TEST_F(WindowKitTest, ClosingWithNoWindowOpenStopsTheProgram) {
  // Opening and closing one window first makes this the case of a stack that has become empty, not
  // of a kit never used.
  OpenWindow(*platform, {.row = 5, .column = 5, .height = 4, .width = 10}, 0x1F, true);
  CloseWindow(*platform);
  MoveCursor(screen(), 3, 7);
  try {
    CloseWindow(*platform);
    FAIL() << "closed a window that was not open";
  } catch (const ProgramExit& stop) {
    EXPECT_EQ(stop.status, 0);
  }
  EXPECT_EQ(Row(screen(), 3, 7, 26), "No window to remove.");
  EXPECT_EQ(screen().cursor_row, 4);
  EXPECT_EQ(screen().cursor_column, 1);
  EXPECT_EQ(kit().open_window_count, 0);
}

TEST_F(WindowKitTest, OnlyEightyColumnTextModesAreSupported) {
  for (int mode : {2, 3, 7}) {
    screen().video_mode = mode;
    OpenWindow(*platform, {.row = 5, .column = 5, .height = 4, .width = 10}, 0x1F, true);
    CloseWindow(*platform);
  }
  EXPECT_EQ(kit().open_window_count, 0);

  for (int mode : {0, 1, 4, 6, 13, 19}) {
    SCOPED_TRACE(mode);
    // Opening in the mode, and closing a window that was opened before the mode changed.
    for (bool opening : {true, false}) {
      // Back to a supported mode, or the window needed for the closing case could not be opened.
      screen().video_mode = 3;
      if (!opening)
        OpenWindow(*platform, {.row = 5, .column = 5, .height = 4, .width = 10}, 0x1F, true);
      // This is 0 when opening is tried and 1 when closing is, and the refusal must leave either
      // unchanged.
      const int16_t open_before = kit().open_window_count;
      screen().video_mode = mode;
      MoveCursor(screen(), 20, 1);
      try {
        if (opening) {
          OpenWindow(*platform, {.row = 5, .column = 5, .height = 4, .width = 10}, 0x1F, true);
        } else {
          CloseWindow(*platform);
        }
        // Unlike FAIL, this does not return from the test, so the reset below and the remaining
        // modes still run.
        ADD_FAILURE() << "the kit worked in video mode " << mode;
      } catch (const ProgramExit& stop) {
        EXPECT_EQ(stop.status, 0);
      }
      EXPECT_EQ(Row(screen(), 20, 1, 27), "Not a supported video mode.");
      EXPECT_EQ(screen().cursor_row, 21);
      EXPECT_EQ(kit().open_window_count, open_before);
      // After a refused close the window is still counted, so the count is cleared by hand for the
      // next round. Its cells stay on the screen, in rows 5 to 8, away from the message row that
      // is checked.
      kit().open_window_count = 0;
    }
  }
}

TEST_F(WindowKitTest, CaptionsAreCentredOnTheTopAndBottomFrameRows) {
  OpenWindow(*platform, {.row = 17, .column = 4, .height = 8, .width = 35}, 0x1F, true);
  WindowCaption(*platform, kCaptionTop, "360 Payments");
  WindowCaption(*platform, kCaptionBottom, "Totals");
  // 4 + 17.5 - 6 = 15.5 gives 16; 4 + 17.5 - 3 = 18.5 gives 18.
  EXPECT_EQ(Row(screen(), 17, 15, 28),
            std::string(1, '\xCD') + "360 Payments" + std::string(1, '\xCD'));
  // The caption fills columns 18 to 23, and the frame byte 205 (0xCD) on either side shows that it
  // replaces no more than its own cells.
  EXPECT_EQ(Row(screen(), 24, 17, 24), std::string(1, '\xCD') + "Totals" + std::string(1, '\xCD'));
  for (int column = 16; column <= 27; ++column) EXPECT_EQ(AttributeAt(screen(), 17, column), 0x1F);
  // Corners stay.
  EXPECT_EQ(CellAt(screen(), 17, 4).character, 201);
  EXPECT_EQ(CellAt(screen(), 24, 38).character, 188);
}

TEST_F(WindowKitTest, EmptyCaptionAndUnknownPositionLeaveTheFrame) {
  OpenWindow(*platform, {.row = 8, .column = 28, .height = 8, .width = 25}, 0x1F, true);
  const TextScreen framed = screen();
  WindowCaption(*platform, kCaptionBottom, "");
  // Position 3 is neither the top nor the bottom, and is ignored without a stop.
  WindowCaption(*platform, 3, "Print Menu");
  EXPECT_EQ(screen().cells, framed.cells);
}

TEST_F(WindowKitTest, TextsGoToTheMostRecentlyOpenedWindow) {
  OpenWindow(*platform, {.row = 6, .column = 23, .height = 9, .width = 35}, 0x1F, true);
  OpenWindow(*platform, {.row = 17, .column = 44, .height = 8, .width = 35}, 0x1E, true);
  // Offsets count from the window's top left corner: 17 + 2 is row 19. The 28 characters start at
  // 44 + 17.5 - 14 = 47.5, rounded to 48.
  WindowCentreLine(*platform, 2, "This loan will not amortize.");
  WindowText(*platform, 1, 1, "abc");
  WindowColourText(*platform, 6, 2, 0x1A, "hint");
  EXPECT_EQ(Row(screen(), 19, 48, 75), "This loan will not amortize.");
  EXPECT_EQ(AttributeAt(screen(), 19, 48), 0x1E);
  EXPECT_EQ(Row(screen(), 18, 45, 47), "abc");  // offset 1,1 is the first cell inside the frame
  EXPECT_EQ(AttributeAt(screen(), 18, 45), 0x1E);
  EXPECT_EQ(Row(screen(), 23, 46, 49), "hint");
  EXPECT_EQ(AttributeAt(screen(), 23, 46), 0x1A);
  // The cell after "hint" keeps the window's attribute, so the colour covers the text alone.
  EXPECT_EQ(AttributeAt(screen(), 23, 50), 0x1E);

  CloseWindow(*platform);
  // With the upper window closed, the first one is current again, and both offsets and attribute
  // come from it: 6 + 1 is row 7 and 23 + 1 is column 24.
  WindowText(*platform, 1, 1, "Balance");
  WindowColourText(*platform, 6, 1, 0x1A, "Principals");
  WindowCentreLine(*platform, 8, "x");  // the bottom frame row: 23 + 17.5 - 0.5 = 40
  EXPECT_EQ(Row(screen(), 7, 24, 30), "Balance");
  EXPECT_EQ(AttributeAt(screen(), 7, 24), 0x1F);
  EXPECT_EQ(Row(screen(), 12, 24, 33), "Principals");
  EXPECT_EQ(AttributeAt(screen(), 12, 24), 0x1A);
  EXPECT_EQ(Row(screen(), 14, 40, 40), "x");
}

TEST_F(WindowKitTest, TextsAreClippedToTheScreen) {
  OpenWindow(*platform, {.row = 20, .column = 70, .height = 6, .width = 11}, 0x1F, true);
  const TextScreen before = screen();
  WindowText(*platform, 1, 5, "0123456789");                       // columns 75 to 84
  WindowText(*platform, 9, 1, "below");                            // row 29
  // The caption is wider than its window and is cut at the screen's edge, not at the window's: 70
  // + 5.5 - 15 = 60.5 gives column 60, and 21 of its 30 characters fit.
  WindowCaption(*platform, kCaptionBottom, std::string(30, '#'));  // row 25, columns 60 to 89
  EXPECT_EQ(Row(screen(), 21, 75, 80), "012345");
  // Column 1 of row 22 is where the '6' would land if the text ran on.
  EXPECT_EQ(CellAt(screen(), 22, 1), CellAt(before, 22, 1));  // nothing wrapped
  EXPECT_EQ(Row(screen(), 25, 60, 80), std::string(21, '#'));
  for (int column = 1; column < 60; ++column) {
    EXPECT_EQ(CellAt(screen(), 25, column), CellAt(before, 25, column));
  }
}

TEST_F(WindowKitTest, TextsWithNoWindowOpenWriteNothing) {
  const TextScreen before = screen();
  // Unlike CloseWindow, the text calls do not stop the program when no window is open; they return
  // and leave the screen alone.
  WindowText(*platform, 1, 1, "text");
  WindowColourText(*platform, 1, 1, 0x1A, "text");
  WindowCentreLine(*platform, 1, "text");
  WindowCaption(*platform, kCaptionTop, "text");
  EXPECT_EQ(screen().cells, before.cells);
}

}  // namespace
}  // namespace vantrel
