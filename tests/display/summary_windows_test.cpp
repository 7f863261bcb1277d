// The two totals windows under the table: frames and captions, the mode line, every figure's
// label and money text in its place, and the colours.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "support/colours.h"
#include "support/large_loans.h"
#include "support/named_case.h"
#include "support/reference_money.h"
#include "support/reference_schedules.h"
#include "support/typical_loan.h"
#include "viewer_session.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using reference::MoneyText;
using testing::AttributeAt;
using testing::Row;
using testing::TypicalLoan;
using testing::ViewerSession;

// Runs the viewer in a scripted session without keys, takes the copy of the screen recorded at its
// first key wait, and compares it with expected rows. The helpers below build those rows, and the
// figures in them come from the reference schedules and formatter. The parameterized tests cover
// the mode line, the colours and very large loans, while the last test states the typical loan's
// screen in literal text. Screen rows and columns count from 1, so the windows cover columns 4 to
// 38 and 44 to 78.
constexpr int kLeft = 4;
constexpr int kRight = 44;
constexpr int kWidth = 35;

// Centring on a window of width 35: column + 35/2 - length/2, the nearest integer, ties to even.
int CentredColumn(int window_column, std::size_t length) {
  // nearbyint follows the current rounding mode, by default ties to even: "Totals" in the left
  // window goes from 18.5 to 18, where std::round would give 19.
  return static_cast<int>(
      std::nearbyint(window_column + kWidth / 2.0 - static_cast<double>(length) / 2.0));
}

// A frame row of a double-line window with a caption centred on it.
std::string FrameRow(bool top, int window_column, const std::string& caption) {
  std::string row = std::string(1, top ? '\xC9' : '\xC8') + std::string(kWidth - 2, '\xCD') +
                    std::string(1, top ? '\xBB' : '\xBC');
  // The screen column less the window's column is the index into the row, 18 - 4 = 14 for "Totals"
  // on the left. As many bars go out as characters come in, so the row stays 35 long.
  row.replace(
      static_cast<std::size_t>(CentredColumn(window_column, caption.size()) - window_column),
      caption.size(), caption);
  return row;
}

// The 33 interior cells of a row: a frame bar, text at a column, blanks elsewhere.
std::string Interior(int window_column, int column, const std::string& text) {
  std::string interior(kWidth - 2, ' ');
  // One more is subtracted than in FrameRow because the frame bar isn't part of this string:
  // column 6 in the window at 4 is index 1, after one blank. Text running past the 33 cells
  // lengthens the string, and the comparison fails.
  interior.replace(static_cast<std::size_t>(column - window_column - 1), text.size(), text);
  return interior;
}
std::string Centred(int window_column, const std::string& text) {
  return Interior(window_column, CentredColumn(window_column, text.size()), text);
}

// One loan mode and the line it must give. The column is written out by hand, and the first test
// also checks it against CentredColumn.
struct ModeCase {
  const char* name;
  int16_t principals;
  float monthly_amount;
  const char* mode_line;
  int mode_column;  // 44 + 17.5 - length / 2: 12 characters 55.5 -> 56, 13 -> 55, 24 -> 49.5 -> 50
};
class SummaryWindows : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    viewer_ = std::make_unique<ViewerSession>(Input());
    viewer_->Run();  // no keys: the run stops at the first key wait, under the first page
    // A fatal failure in SetUp keeps the test body from running, so Screen() can index waits[0]
    // without a check of its own.
    ASSERT_FALSE(viewer_->waits.empty());
  }
  LoanInput Input() const {
    LoanInput input = TypicalLoan();
    input.principals = GetParam().principals;
    input.monthly_amount = GetParam().monthly_amount;
    return input;
  }
  const TextScreen& Screen() const { return viewer_->waits[0].screen; }
  // The session's wait callback captures the session's own address, so it is built in place on the
  // heap and must not be moved or copied afterwards.
  std::unique_ptr<ViewerSession> viewer_;
};

// Compares whole interior rows, so a stray character beside a label fails as well as a wrong
// figure. The left labels fill 14 cells from column 6 and the right ones 15 from column 46, which
// puts the 16-character money texts at columns 20 to 35 and 61 to 76.
TEST_P(SummaryWindows, ShowEveryFigureUnderItsLabel) {
  const ModeCase& c = GetParam();
  const reference::Figures f = reference::FiguresOf(reference::Amortize(Input()));
  const TextScreen& screen = Screen();
  EXPECT_EQ(viewer_->waits[0].open_windows, 2);

  // Amortization 1.
  EXPECT_EQ(Row(screen, 17, kLeft, kLeft + kWidth - 1),
            FrameRow(true, kLeft, std::to_string(f.payments1) + " Payments"));
  EXPECT_EQ(Row(screen, 24, kLeft, kLeft + kWidth - 1), FrameRow(false, kLeft, "Totals"));
  const std::string left[6] = {
      Centred(kLeft, "1 Principal"),
      Interior(kLeft, 6, "Interest Paid " + MoneyText(f.interest_paid1)),
      Interior(kLeft, 6, "Principal Paid" + MoneyText(f.principal_paid1)),
      Interior(kLeft, 6, "Total Paid    " + MoneyText(f.total_paid1)),
      Interior(kLeft, 6, "   *** Space Bar to Cycle ***"),
      Interior(kLeft, 6, "    *** Esc,  Print Menu ***"),
  };
  // The six lines sit on rows 18 to 23, between the frame rows 17 and 24. Interior leaves the bars
  // out, so character 186, the double vertical bar, is checked separately at both edges.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Row(screen, 18 + i, kLeft + 1, kLeft + kWidth - 2), left[i]) << "row " << 18 + i;
    EXPECT_EQ(CellAt(screen, 18 + i, kLeft).character, 186);
    EXPECT_EQ(CellAt(screen, 18 + i, kLeft + kWidth - 1).character, 186);
  }

  // Amortization 2.
  EXPECT_EQ(Row(screen, 17, kRight, kRight + kWidth - 1),
            FrameRow(true, kRight, std::to_string(f.payments2) + " Payments"));
  EXPECT_EQ(Row(screen, 24, kRight, kRight + kWidth - 1), FrameRow(false, kRight, "Totals"));
  const std::string right[6] = {
      Interior(kRight, c.mode_column, c.mode_line),
      Interior(kRight, 46, "Interest Paid  " + MoneyText(f.interest_paid2)),
      Interior(kRight, 46, "Principal Paid " + MoneyText(f.principal_paid2)),
      Interior(kRight, 46, "Total Paid     " + MoneyText(f.total_paid2)),
      Interior(kRight, 46, "Interest Saved " + MoneyText(f.interest_saved)),
      Interior(kRight, 46, "Last Payment   " + MoneyText(f.last_payment)),
  };
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Row(screen, 18 + i, kRight + 1, kRight + kWidth - 2), right[i]) << "row " << 18 + i;
    EXPECT_EQ(CellAt(screen, 18 + i, kRight).character, 186);
    EXPECT_EQ(CellAt(screen, 18 + i, kRight + kWidth - 1).character, 186);
  }
  EXPECT_EQ(c.mode_column, CentredColumn(kRight, std::string(c.mode_line).size()));
}

// Sorts each cell of rows 17 to 24 into hint, window or outside. The hints lie within the left
// window, so they have to be tested first. The blanks that lead a hint are green on blue too,
// since its range starts at column 6 with the text.
TEST_P(SummaryWindows, AreBlueWithGreenKeyHintsAndLeaveTheRestOfTheirRowsAlone) {
  const TextScreen& screen = Screen();
  for (int row = 17; row <= 24; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      const bool in_left = column >= kLeft && column < kLeft + kWidth;
      const bool in_right = column >= kRight && column < kRight + kWidth;
      // "   *** Space Bar to Cycle ***" (29) from column 6 on row 22, the Esc hint (28) on 23.
      const bool hint =
          (row == 22 && column >= 6 && column <= 34) || (row == 23 && column >= 6 && column <= 33);
      if (hint) {
        EXPECT_EQ(AttributeAt(screen, row, column), testing::kGreenOnBlue);
      } else if (in_left || in_right) {
        EXPECT_EQ(AttributeAt(screen, row, column), testing::kWhiteOnBlue);
      } else {
        EXPECT_EQ(CellAt(screen, row, column), Cell{});
      }
    }
  }
  EXPECT_EQ(Row(screen, 25), std::string(80, ' '));
}

// The count shown is principals + 1, so 1 gives 2 and -3 gives -2, and the plural appears only
// above 1. A count line keeps one position for the sign, blank or minus, which is why " 1
// Principal" and "-2 Principal" are both 12 long and start at column 56. The amount line needs
// principals of 0 and an amount other than 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, SummaryWindows,
    ::testing::Values(ModeCase{"OnePrincipal", 1, 0, " 2 Principals", 55},
                      ModeCase{"TwoPrincipals", 2, 0, " 3 Principals", 55},
                      ModeCase{"MonthlyAmount", 0, 250.5f, "1 Principal Plus $250.50", 50},
                      // 18 characters of words leave 15 of the 33 inside the frame: a billion's
                      // «1,000,000,000.00» (16) loses its commas, 31 characters: 44 + 17.5 - 15.5;
                      // 9999998779392 (text 9.999999E+12) would need 16 without commas, and
                      // shows its number text, 30 characters: 46.5 -> 46.
                      ModeCase{"MonthlyAmountOfABillion", 0, 1E+09f,
                               "1 Principal Plus $1000000000.00", 46},
                      ModeCase{"MonthlyAmountOfTenTrillions", 0, 9999998779392.0f,
                               "1 Principal Plus $9.999999E+12", 46},
                      // The principals line wins, although the schedule ran on the amount.
                      ModeCase{"BothSet", 1, 250.5f, " 2 Principals", 55},
                      ModeCase{"Neither", 0, 0, " 1 Principal", 56},
                      ModeCase{"MinusOne", -1, 0, " 0 Principal", 56},
                      ModeCase{"MinusThree", -3, 0, "-2 Principal", 56}),
    testing::CaseName());

// Each money text stays in its 16 characters, inside the frames.
class LargeAmounts : public ::testing::TestWithParam<testing::LargeLoan> {};

// Checks the figures and frames; the mode line and the hints are left to the other tests. The left
// money texts end at column 35 and the right ones at 76, so one character too many lands in a cell
// that Interior expects to be blank.
TEST_P(LargeAmounts, StayInTheirFieldsInsideTheFrames) {
  const LoanInput& input = GetParam().input;
  ViewerSession viewer(input);
  viewer.Run();
  ASSERT_FALSE(viewer.waits.empty());
  const TextScreen& screen = viewer.waits[0].screen;
  // A data-error window is recorded as a timed pause, and its screen would not be the one to
  // compare.
  ASSERT_FALSE(viewer.waits[0].timed) << "the loan computes without a data error";
  const reference::Figures f = reference::FiguresOf(reference::Amortize(input));
  const std::string left[3] = {
      "Interest Paid " + MoneyText(f.interest_paid1),
      "Principal Paid" + MoneyText(f.principal_paid1),
      "Total Paid    " + MoneyText(f.total_paid1),
  };
  const std::string right[5] = {
      "Interest Paid  " + MoneyText(f.interest_paid2),
      "Principal Paid " + MoneyText(f.principal_paid2),
      "Total Paid     " + MoneyText(f.total_paid2),
      "Interest Saved " + MoneyText(f.interest_saved),
      "Last Payment   " + MoneyText(f.last_payment),
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Row(screen, 19 + i, kLeft + 1, kLeft + kWidth - 2), Interior(kLeft, 6, left[i]));
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Row(screen, 19 + i, kRight + 1, kRight + kWidth - 2), Interior(kRight, 46, right[i]));
  }
  for (int row = 18; row <= 23; ++row) {
    for (const int column : {kLeft, kLeft + kWidth - 1, kRight, kRight + kWidth - 1}) {
      EXPECT_EQ(CellAt(screen, row, column).character, 186)
          << "row " << row << ", column " << column;
    }
    // Nothing beyond the frames: the gap between the windows and the last two columns.
    EXPECT_EQ(Row(screen, row, kLeft + kWidth, kRight - 1), std::string(5, ' '));
    EXPECT_EQ(Row(screen, row, kRight + kWidth, kScreenColumns), std::string(2, ' '));
  }
}

INSTANTIATE_TEST_SUITE_P(Loans, LargeAmounts, ::testing::ValuesIn(testing::kLargeLoans),
                         testing::CaseName());

// The expected money texts come from the test's own formatter; it must give the money examples.
TEST(ReferenceMoneyText, GivesTheMoneyExamples) {
  // The examples follow one ladder: seven significant digits, then cents, then the fullest form
  // that fits 16 characters. 123456.78 becomes 123456.8 and so ends in .80. 9,999,999,000.00 is
  // exactly 16 long and keeps its commas; 1E+10 would take 17 and drops them; 1E+13 would take 17
  // even without them and shows its number text. A minus uses one of the 16, so the same steps
  // come at -1E+09 and -1E+12. A negative amount that rounds to zero loses its sign.
  const std::pair<float, const char*> examples[] = {{0.0f, "0.00"},
                                                    {5.0f, "5.00"},
                                                    {0.5f, ".50"},
                                                    {0.05f, ".05"},
                                                    {0.125f, ".13"},
                                                    {0.0625f, ".06"},
                                                    {0.995f, "1.00"},
                                                    {0.004f, ".00"},
                                                    {1234.5f, "1,234.50"},
                                                    {1234.565f, "1,234.57"},
                                                    {12345.678f, "12,345.68"},
                                                    {123456.78f, "123,456.80"},
                                                    {999999.9f, "999,999.90"},
                                                    {1234567.891f, "1,234,568.00"},
                                                    {9999999.0f, "9,999,999.00"},
                                                    {999.995f, "1,000.00"},
                                                    // Beyond the commas' room, and negative:
                                                    // the worked table of the money text tests.
                                                    {9999998976.0f, "9,999,999,000.00"},
                                                    {1E+10f, "10000000000.00"},
                                                    {9999998779392.0f, "9999999000000.00"},
                                                    {1E+13f, "1E+13"},
                                                    {3.4028235E+38f, "3.402823E+38"},
                                                    {-1234.5f, "-1,234.50"},
                                                    {-0.005f, "-.01"},
                                                    {-0.004f, ".00"},
                                                    {-999999936.0f, "-999,999,900.00"},
                                                    {-1E+09f, "-1000000000.00"},
                                                    {-999999930368.0f, "-999999900000.00"},
                                                    {-1E+12f, "-1E+12"},
                                                    {1E-08f, ".00"}};
  for (const auto& [amount, text] : examples) {
    // A text longer than 16 characters would wrap this unsigned subtraction, so the table can only
    // hold examples that fit.
    const std::string expected = std::string(16 - std::string(text).size(), ' ') + text;
    EXPECT_EQ(MoneyText(amount), expected) << amount;
  }
}

// Uses literal columns and amounts in place of CentredColumn, FrameRow and MoneyText, so a mistake
// shared by those helpers and the program still shows here.
TEST(SummaryWindowsOfTheTypicalRoad, PlaceTheirCaptionsAndFigures) {
  ViewerSession viewer(TypicalLoan());
  viewer.Run();
  ASSERT_FALSE(viewer.waits.empty());
  const TextScreen& screen = viewer.waits[0].screen;
  // 12-character captions: 4 + 17.5 - 6 = 15.5 -> 16 and 44 + 17.5 - 6 = 55.5 -> 56.
  EXPECT_EQ(Row(screen, 17, 16, 27), "360 Payments");
  EXPECT_EQ(Row(screen, 17, 56, 67), "180 Payments");
  // "Totals": 4 + 17.5 - 3 = 18.5 -> 18, and 58.
  EXPECT_EQ(Row(screen, 24, 18, 23), "Totals");
  EXPECT_EQ(Row(screen, 24, 58, 63), "Totals");
  EXPECT_EQ(Row(screen, 18, 16, 26), "1 Principal");
  EXPECT_EQ(Row(screen, 18, 55, 67), " 2 Principals");  // 13: 44 + 17.5 - 6.5 = 55

  // The figures by an exact rational emulation of the schedules (every store rounded to a
  // single, every sum of a figure to 64 bits), then to 7 significant digits and to cents:
  // interest 270299.1875 -> 270299.2; principal 99999.96875 -> 99999.97 (the balance of 100000
  // less the running sums' rounding); total 370299.15625 -> 370299.2; Amortization 2: interest
  // 135398.34375 -> 135398.3, principal 99999.9921875 -> 99999.99, total 235398.328125 ->
  // 235398.3, saved 134900.84375 -> 134900.8, last payment 2045.5296630859375 -> 2045.530.
  EXPECT_EQ(Row(screen, 19, 6, 35), "Interest Paid       270,299.20");
  EXPECT_EQ(Row(screen, 20, 6, 35), "Principal Paid       99,999.97");
  EXPECT_EQ(Row(screen, 21, 6, 35), "Total Paid          370,299.20");
  EXPECT_EQ(Row(screen, 19, 46, 76), "Interest Paid        135,398.30");
  EXPECT_EQ(Row(screen, 20, 46, 76), "Principal Paid        99,999.99");
  EXPECT_EQ(Row(screen, 21, 46, 76), "Total Paid           235,398.30");
  // The saving is the difference of the unrounded interests, 270299.1875 - 135398.34375 =
  // 134900.84375. Subtracting the two amounts on the screen would give 134,900.90 instead.
  EXPECT_EQ(Row(screen, 22, 46, 76), "Interest Saved       134,900.80");
  EXPECT_EQ(Row(screen, 23, 46, 76), "Last Payment           2,045.53");
  EXPECT_EQ(Row(screen, 22, 6, 34), "   *** Space Bar to Cycle ***");
  EXPECT_EQ(Row(screen, 23, 6, 33), "    *** Esc,  Print Menu ***");
}

}  // namespace
}  // namespace vantrel
