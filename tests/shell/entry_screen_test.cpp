// The data-entry screen, cell for cell, and its sameness from cycle to cycle.
#include <gtest/gtest.h>

#include <string>

#include "shell/entry_screen.h"
#include "shell/program.h"
#include "support/colours.h"
#include "support/session.h"

namespace vantrel {
namespace {

using testing::AttributeAt;
using testing::kGreenOnBlue;
using testing::kWhiteOnBlue;
using testing::Row;

// Position and size of a window on the screen, in one-based rows and columns with the frame
// counted in.
struct Box {
  int row, column, height, width;
  // The default range 0 to -1 is empty, so a window without a caption has its whole top row
  // checked.
  int caption_first = 0, caption_last = -1;  // columns of the top frame row that carry a caption
};

// The double-line frame of a frame-2 window in the window attribute.
void ExpectDoubleFrame(const TextScreen& screen, Box box) {
  // The far edges are inclusive, hence the - 1: the data window {6, 23, 9, 35} ends on row 14 and
  // column 57.
  const int bottom = box.row + box.height - 1;
  const int right = box.column + box.width - 1;
  auto expect = [&](int row, int column, uint8_t character) {
    // Caption cells hold text instead of the frame line, so they are left to the caption's own
    // test.
    if (row == box.row && column >= box.caption_first && column <= box.caption_last) return;
    EXPECT_EQ(CellAt(screen, row, column), (Cell{character, kWhiteOnBlue}))
        << "row " << row << " column " << column;
  };
  // Codes 201, 187, 200 and 188 are the double-line corners of code page 437; 205 and 186 are its
  // horizontal and vertical lines.
  expect(box.row, box.column, 201);
  expect(box.row, right, 187);
  expect(bottom, box.column, 200);
  expect(bottom, right, 188);
  for (int column = box.column + 1; column < right; ++column) {
    expect(box.row, column, 205);
    expect(bottom, column, 205);
  }
  for (int row = box.row + 1; row < bottom; ++row) {
    expect(row, box.column, 186);
    expect(row, right, 186);
  }
}

class EntryScreen : public ::testing::Test {
 protected:
  // The screen is cleared before the windows open, so that cells outside them have a known content
  // to compare with.
  void SetUp() override {
    ClearScreen(program_.platform.screen);
    OpenEntryScreen(program_.platform);
  }
  const TextScreen& screen() const { return program_.platform.screen; }
  Program program_;
};

TEST_F(EntryScreen, OpensThreeFramedWindowsWithDataWindowOnTop) {
  EXPECT_EQ(program_.platform.kit.open_window_count, 3);
  ExpectDoubleFrame(screen(), {1, 26, 4, 29});
  ExpectDoubleFrame(screen(), {16, 15, 8, 50});
  // The last two numbers exempt columns 31 to 49, the 19 characters of the caption.
  ExpectDoubleFrame(screen(), {6, 23, 9, 35, 31, 49});
  // The data window is the kit's current window: text at offset (1,16) lands on row 7, column 39.
  WindowText(program_.platform, 1, 16, "x");
  // Counted from the data window's corner, 6 + 1 = 7 and 23 + 16 = 39. Were the help window
  // current, the text would land on row 17, column 31.
  EXPECT_EQ(CellAt(screen(), 7, 39).character, 'x');
}

TEST_F(EntryScreen, TitleAndNoticeAreCentredInTheMainWindow) {
  // 26 + 29/2 - 22/2 = 29.5, a tie that goes to the even column 30.
  EXPECT_EQ(Row(screen(), 2, 30, 51), " Vantrel Amortization ");
  // The 22-character title leaves 5 of the 27 interior columns blank, three on the left and two on
  // the right.
  EXPECT_EQ(Row(screen(), 2, 27, 29), "   ");
  EXPECT_EQ(Row(screen(), 2, 52, 53), "  ");
  const std::string notice = Row(screen(), 3, 27, 53);
  // Only the presence of some text is required; its wording is not pinned down.
  EXPECT_NE(notice.find_first_not_of(' '), std::string::npos) << "the maker's notice is missing";
  EXPECT_LE(notice.size() - notice.find_first_not_of(' '), 27u);
}

TEST_F(EntryScreen, HelpLinesFillColumns18To60) {
  const char* lines[] = {
      "Balance ----------------------- Loan Amount", "Terms ------------ Length of Loan in Months",
      "APR% --------------- Annual Percentage Rate", "Payment --- Enter or use Calculated Payment",
      "Principals ---- Number of Principals to Pay", "Monthly Amount ---- Amount Added to Payment",
  };
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(lines[i]);
    // The top frame is on row 16 and the bottom one on row 23, so the six lines fill the interior,
    // rows 17 to 22.
    EXPECT_EQ(Row(screen(), 17 + i, 18, 60), lines[i]);
    EXPECT_EQ(Row(screen(), 17 + i, 16, 17), "  ");
    EXPECT_EQ(Row(screen(), 17 + i, 61, 63), "   ");
    for (int column = 18; column <= 60; ++column)
      EXPECT_EQ(AttributeAt(screen(), 17 + i, column), kWhiteOnBlue);
  }
}

TEST_F(EntryScreen, DataWindowCaptionLabelsAndEmptyValueColumn) {
  EXPECT_EQ(Row(screen(), 6, 31, 49), "Mortgage Data Input");
  // Byte CD is 205, the horizontal frame line: it must resume directly beside the caption.
  EXPECT_EQ(Row(screen(), 6, 30, 30), "\xCD");
  EXPECT_EQ(Row(screen(), 6, 50, 50), "\xCD");
  struct Label {
    int row;
    const char* text;
    uint8_t attribute;
  };
  const Label labels[] = {{7, "Balance", kWhiteOnBlue},     {8, "Terms", kWhiteOnBlue},
                          {9, "APR%", kWhiteOnBlue},        {10, "Payment", kWhiteOnBlue},
                          {12, "Principals", kGreenOnBlue}, {13, "Monthly Amount", kGreenOnBlue}};
  for (const Label& label : labels) {
    SCOPED_TRACE(label.text);
    const int length = static_cast<int>(std::string(label.text).size());
    EXPECT_EQ(Row(screen(), label.row, 24, 23 + length), label.text);
    for (int column = 24; column < 24 + length; ++column) {
      EXPECT_EQ(AttributeAt(screen(), label.row, column), label.attribute);
    }
    // The rest of the 33-column interior is blank. For "Balance", 7 long, that is columns 31 to
    // 56, 26 blanks.
    EXPECT_EQ(Row(screen(), label.row, 24 + length, 56), std::string(33 - length, ' '));
  }
  EXPECT_EQ(Row(screen(), 11, 24, 56), std::string(33, '\xCD'));
  for (int row = 7; row <= 13; ++row) {
    // Row compares characters only, so the value column is checked again by cell to cover its
    // colour. Row 11 is the separator.
    for (int column = 39; column <= 56; ++column) {
      if (row == 11) continue;
      EXPECT_EQ(CellAt(screen(), row, column), (Cell{' ', kWhiteOnBlue})) << row << "," << column;
    }
  }
}

TEST_F(EntryScreen, EverythingOutsideTheWindowsStaysClear) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // These are the three boxes of the frame test as inclusive ranges, frames included: 26 + 29
      // - 1 = 54, for example. Rows 5 and 15 lie between windows and must be blank right across.
      const bool main = row <= 4 && column >= 26 && column <= 54;
      const bool help = row >= 16 && row <= 23 && column >= 15 && column <= 64;
      const bool data = row >= 6 && row <= 14 && column >= 23 && column <= 57;
      if (main || help || data) continue;
      EXPECT_EQ(CellAt(screen(), row, column), (Cell{' ', 0x07}))
          << "row " << row << " column " << column;
    }
  }
}

TEST(EntryScreenCycles, EveryCycleStartsWithTheSameScreen) {
  testing::Session session;
  // Leave the first cycle without typing anything and say No to the exit question.
  session.console.Esc().Type(" ").Esc().Type("n");
  session.RecordScreens();
  session.RunUntilScriptEnds();
  // With fewer than two snapshots, front and back would be the same screen, or there would be none
  // to read, so the test stops here.
  ASSERT_GE(session.screens.size(), 2u);
  const TextScreen& first = session.screens.front();
  const TextScreen& again = session.screens.back();
  // Comparing row by row first names the row that differs; the cell comparison after it also
  // covers the attributes.
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(Row(first, row), Row(again, row)) << row;
  EXPECT_EQ(first.cells, again.cells);
}

}  // namespace
}  // namespace vantrel
