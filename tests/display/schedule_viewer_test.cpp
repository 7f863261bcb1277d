// The schedule table on the screen: its heading, its rows cell for cell, the paging through both
// schedules, the way to the print menu and the switch of error handlers after the first page.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/named_case.h"
#include "support/reference_schedules.h"
#include "support/typical_loan.h"
#include "viewer_session.h"

namespace vantrel {

// Names a key in test names: gtest's printer finds this through the key's namespace.
static void PrintTo(const Key& key, std::ostream* os) {
  *os << (key.extended ? "scan " : "char ") << static_cast<int>(key.code);
}

namespace {

using testing::PrintTo;

using testing::KeyWait;
using testing::Row;
using testing::TypicalLoan;
using testing::ViewerSession;

std::string Padded(std::string_view text) {
  return std::string(text) + std::string(kScreenColumns - text.size(), ' ');
}

const std::string kTitleLine =
    Padded("              Amortization 1                           Amortization 2");
const std::string kColumnTitles =
    Padded("     Interest   Principal     Balance         Interest   Principal     Balance");
const std::string kColumnRules =
    Padded("     --------   ---------    ---------        --------   ---------    ---------");

// The eight fields of a row: first and last column.
struct FieldColumns {
  int first, last;
};
constexpr FieldColumns kFields[8] = {{1, 3},   {5, 13},  {17, 25}, {29, 38},
                                     {42, 44}, {46, 54}, {58, 66}, {70, 79}};

void ExpectHeading(const TextScreen& screen) {
  EXPECT_EQ(Row(screen, 1), kTitleLine);
  EXPECT_EQ(Row(screen, 2), kColumnTitles);
  EXPECT_EQ(Row(screen, 3), kColumnRules);
}

// A table row holds month m twice and each schedule's month m to the cent: every printed value
// lies within half a cent of the reference value, and the columns between the fields are blank.
void ExpectTableRow(const TextScreen& screen, int row, int month, const reference::Loan& ref) {
  SCOPED_TRACE("screen row " + std::to_string(row) + ", month " + std::to_string(month));
  const reference::Schedule* halves[2] = {&ref.first, &ref.second};
  for (int half = 0; half < 2; ++half) {
    const reference::Schedule& s = *halves[half];
    const float values[3] = {s.interest[month], s.principal[month], s.balance[month]};
    const FieldColumns month_field = kFields[half * 4];
    EXPECT_EQ(std::stoi(Row(screen, row, month_field.first, month_field.last)), month);
    for (int i = 0; i < 3; ++i) {
      const FieldColumns field = kFields[half * 4 + 1 + i];
      const std::string text = Row(screen, row, field.first, field.last);
      EXPECT_LE(std::fabs(std::stod(text) - values[i]), 0.005 + 1e-9) << "field '" << text << "'";
      EXPECT_EQ(text.substr(text.size() - 3, 1), ".") << text;
    }
  }
  int column = 1;
  for (const FieldColumns& field : kFields) {
    if (field.first > column) {
      EXPECT_EQ(Row(screen, row, column, field.first - 1), std::string(field.first - column, ' '));
    }
    column = field.last + 1;
  }
  EXPECT_EQ(Row(screen, row, 80, 80), " ");
}

TEST(ScheduleViewer, WritesTheHeadingAndTheMonthOneRowOfTheTypicalRoad) {
  ViewerSession viewer(TypicalLoan());
  EXPECT_FALSE(viewer.Run());
  ASSERT_EQ(viewer.waits.size(), 1u);
  const KeyWait& first = viewer.waits[0];
  EXPECT_EQ(first.open_windows, 2) << "the entry screen's windows are closed, the totals open";
  EXPECT_EQ(first.viewer_month, 12);
  const TextScreen& screen = first.screen;
  ExpectHeading(screen);
  // The titles stand right-aligned over their fields.
  EXPECT_EQ(Row(screen, 1, 15, 28), "Amortization 1");
  EXPECT_EQ(Row(screen, 1, 56, 69), "Amortization 2");
  for (int left : {0, 41}) {
    EXPECT_EQ(Row(screen, 2, 6 + left, 13 + left), "Interest");
    EXPECT_EQ(Row(screen, 2, 17 + left, 25 + left), "Principal");
    EXPECT_EQ(Row(screen, 2, 31 + left, 37 + left), "Balance");
    EXPECT_EQ(Row(screen, 3, 6 + left, 13 + left), "--------");
    EXPECT_EQ(Row(screen, 3, 17 + left, 25 + left), "---------");
    EXPECT_EQ(Row(screen, 3, 30 + left, 38 + left), "---------");
  }

  // Month 1, worked out by hand (r = 0.01 as a single = 0.00999999977648258...; the payment
  // 1028.613 as a single = 1028.613037109375; each result rounded to a single):
  // Amortization 1: interest 100000 r = 999.9999776..., within half a unit (2^-14) of 1000, so
  //   1000; principal 1028.613037109375 - 1000 = 28.613037109375 (exact), "28.61"; balance
  //   100000 - 28.613037... = 99971.38696..., to a multiple of 2^-7: 99971.390625, "99971.39".
  // Amortization 2 (one principal): the same first month, then the prepaid month: interest
  //   99971.390625 r = 999.71388390... -> 999.7138671875; principal 1028.613037109375 -
  //   999.7138671875 = 28.899169921875; month principal 28.613037109375 + 28.899169921875 =
  //   57.51220703125, "57.51"; balance 99971.390625 - 28.899169921875 = 99942.491455...
  //   -> 99942.4921875, "99942.49".
  const std::string month1 = std::string("  1") + " " + "  1000.00" + "   " + "    28.61" + "   " +
                             "  99971.39" + "   " + "  1" + " " + "  1000.00" + "   " +
                             "    57.51" + "   " + "  99942.49";
  ASSERT_EQ(month1.size(), 79u);
  EXPECT_EQ(Row(screen, 4), month1 + " ");
  const char* cells[8] = {"  1", "  1000.00", "    28.61", "  99971.39",
                          "  1", "  1000.00", "    57.51", "  99942.49"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Row(screen, 4, kFields[i].first, kFields[i].last), cells[i]) << "field " << i + 1;
  }
  // The viewer writes plain text at the cursor and sets no colour of its own.
  for (int row = 1; row <= 16; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      EXPECT_EQ(testing::AttributeAt(screen, row, column), kDefaultAttribute)
          << "row " << row << " column " << column;
    }
  }
}

TEST(ScheduleViewer, PrintsTheMonthOneExampleRowOfThePairPicture) {
  // 100000 at a monthly rate of 0.00625 (as a single, 100000 r = 625.0000093 -> 625), payment
  // 699.65 and 74.65 more each month: principal 74.65 (699.65 - 625) and 149.30 (774.30 - 625),
  // balances 99925.35 and 99850.70.
  LoanInput input;
  input.balance = 100000;
  input.terms = 12;
  input.monthly_rate = 0.00625f;
  input.payment = 699.65f;
  input.monthly_amount = 74.65f;
  ViewerSession viewer(input);
  viewer.Run();
  ASSERT_FALSE(viewer.waits.empty());
  EXPECT_EQ(
      Row(viewer.waits[0].screen, 4),
      Padded("  1    625.00       74.65     99925.35     1    625.00      149.30     99850.70"));
}

struct PagingCase {
  const char* name;
  LoanInput input;
  int payments2;               // the payments of Amortization 2, by the reasoning given
  std::vector<Key> page_keys;  // one per page after the first, none of them Esc
  Key last_key;                // after the last page: any key at all
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, TurnsTwelveMonthsAPageUntilTheLastMonthOfAmortization2) {
  const PagingCase& c = GetParam();
  const reference::Loan ref = reference::Amortize(c.input);
  ASSERT_EQ(ref.schedule2_length, c.payments2) << "the case is not the one its name says";
  const int pages = (c.payments2 + 11) / 12 > 0 ? (c.payments2 + 11) / 12 : 1;
  ASSERT_EQ(c.page_keys.size(), static_cast<std::size_t>(pages - 1));

  ViewerSession viewer(c.input);
  for (Key key : c.page_keys) viewer.console().Press(key);
  viewer.console().Press(c.last_key).Esc();  // the Esc leaves the print menu
  EXPECT_TRUE(viewer.Run());
  EXPECT_TRUE(viewer.console().Finished());

  // One wait per page, then the print menu's wait with its window over the totals windows.
  ASSERT_EQ(viewer.waits.size(), static_cast<std::size_t>(pages + 1));
  const TextScreen& first = viewer.waits[0].screen;
  for (int page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const KeyWait& wait = viewer.waits[page];
    EXPECT_FALSE(wait.timed);
    EXPECT_EQ(wait.open_windows, 2);
    EXPECT_EQ(wait.viewer_month, 12 * (page + 1));
    const TextScreen& screen = wait.screen;
    ExpectHeading(screen);
    for (int row = 4; row <= 15; ++row) ExpectTableRow(screen, row, 12 * page + row - 3, ref);
    EXPECT_EQ(Row(screen, 16), std::string(80, ' '));
    EXPECT_EQ(screen.cursor_row, 16);
    EXPECT_EQ(screen.cursor_column, 1);
    EXPECT_EQ(screen.print_area_top, 4);
    EXPECT_EQ(screen.print_area_bottom, 16);
    for (int row = 17; row <= kScreenRows; ++row) {
      EXPECT_EQ(screen.cells[row - 1], first.cells[row - 1]) << "row " << row << " moved";
    }
  }
  const KeyWait& menu = viewer.waits[pages];
  EXPECT_EQ(menu.open_windows, 3);
  EXPECT_EQ(menu.viewer_month, 12 * pages);
}

LoanInput Loan(float balance, int16_t terms, float payment, int16_t principals) {
  LoanInput input;
  input.balance = balance;
  input.terms = terms;
  input.monthly_rate = testing::kRate12;
  input.payment = payment;
  input.principals = principals;
  return input;
}

// The typical loan with no principal prepaid: Amortization 2 runs month by month.
LoanInput TypicalLoanWithoutPrincipals() {
  LoanInput input = TypicalLoan();
  input.principals = 0;
  return input;
}

const Key kSpace = CharKey(' ');
const Key kEsc = CharKey('\x1b');
const Key kDown = ExtendedKey(keys::kScanDown);
const Key kF1 = ExtendedKey(keys::kScanF1);

std::vector<Key> Keys(int count, std::vector<Key> pattern) {
  std::vector<Key> keys;
  for (int i = 0; i < count; ++i)
    keys.push_back(pattern[static_cast<std::size_t>(i) % pattern.size()]);
  return keys;
}

// 10000 over 12 months with one principal: a bound of 12 / 2 = 6 payments of two months each.
// 10000 over 13 months with no principal: Amortization 2 repeats Amortization 1 for 13 months
// (the bound is the term), so months 14 to 24 of the second page are all zeros.
// The typical road with one principal: 360 / 2 = 180 payments, 15 pages; with none, Amortization
// 2 repeats Amortization 1 and ends with its 360th month, 30 pages.
INSTANTIATE_TEST_SUITE_P(
    Lengths, Paging,
    ::testing::Values(
        PagingCase{"SixPaymentsThenEsc", Loan(10000, 12, 888.4879f, 1), 6, {}, kEsc},
        PagingCase{
            "SixPaymentsThenExtendedEsc", Loan(10000, 12, 888.4879f, 1), 6, {}, ExtendedKey(27)},
        PagingCase{"SixPaymentsThenSpace", Loan(10000, 12, 888.4879f, 1), 6, {}, kSpace},
        PagingCase{"ThirteenMonths", Loan(10000, 13, 824.1482f, 0), 13, {kSpace}, kDown},
        PagingCase{"OneEightyPayments", TypicalLoan(), 180,
                   Keys(14, {kSpace, CharKey('\r'), CharKey('q'), kDown, kF1}), kSpace},
        PagingCase{"ThreeSixtyMonths", TypicalLoanWithoutPrincipals(), 360, Keys(29, {kSpace, kF1}),
                   kEsc}),
    testing::CaseName());

class EscBeforeTheLastPage : public ::testing::TestWithParam<Key> {};

TEST_P(EscBeforeTheLastPage, OpensThePrintMenuAtOnce) {
  ViewerSession viewer(TypicalLoan());
  viewer.console().Press(kSpace).Press(GetParam()).Esc();
  EXPECT_TRUE(viewer.Run());
  EXPECT_TRUE(viewer.console().Finished());
  ASSERT_EQ(viewer.waits.size(), 3u);
  EXPECT_EQ(viewer.waits[1].viewer_month, 24);
  EXPECT_EQ(viewer.waits[2].open_windows, 3) << "the print menu";
  EXPECT_EQ(viewer.waits[2].viewer_month, 24) << "no page after the Esc";
  EXPECT_EQ(viewer.waits[2].screen.cells[3], viewer.waits[1].screen.cells[3]);
}

// An extended key counts by its scan code, so scan code 27 is Esc as well.
INSTANTIATE_TEST_SUITE_P(Keys, EscBeforeTheLastPage, ::testing::Values(kEsc, ExtendedKey(27)));

TEST(ScheduleViewer, FaultsGoToTheDataErrorWindowUntilTheFirstPageAndToTheDeviceErrorOneAfter) {
  // No months (term 0), so the table is all zeros. Computing the schedules adds the monthly
  // amount to the payment: 3e38 + 3e38 passes the single range. The totals window then counts
  // 32767 + 1 principals, a 16-bit overflow.
  LoanInput input;
  input.payment = 3e38f;
  input.monthly_amount = 3e38f;
  input.principals = 32767;
  ViewerSession viewer(input);
  viewer.console().TimePasses().Type("  ").Esc();
  EXPECT_TRUE(viewer.Run());
  EXPECT_TRUE(viewer.console().Finished());
  ASSERT_EQ(viewer.waits.size(), 4u);

  const KeyWait& data_error = viewer.waits[0];
  EXPECT_TRUE(data_error.timed);
  EXPECT_EQ(data_error.viewer_month, 0);
  EXPECT_EQ(Row(data_error.screen, 17, 56, 67), " Data Error ");

  const KeyWait& device_error = viewer.waits[1];
  EXPECT_FALSE(device_error.timed);
  EXPECT_EQ(device_error.viewer_month, 12) << "after the first page";
  EXPECT_EQ(device_error.open_windows, 3) << "both totals windows and the error window";
  EXPECT_EQ(Row(device_error.screen, 17, 54, 67), " Device Error ");
  EXPECT_EQ(Row(device_error.screen, 19, 54, 68), "Program Halted.");

  // The failed line is skipped; the rest of the right window is drawn.
  const KeyWait& last_page = viewer.waits[2];
  EXPECT_EQ(last_page.open_windows, 2);
  EXPECT_EQ(Row(last_page.screen, 18, 45, 77), std::string(33, ' '));
  EXPECT_EQ(Row(last_page.screen, 19, 46, 60), "Interest Paid  ");
  EXPECT_EQ(viewer.waits[3].open_windows, 3) << "the print menu";
}

}  // namespace
}  // namespace vantrel
