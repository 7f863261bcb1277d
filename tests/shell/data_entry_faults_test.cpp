// Texts the form refuses or cannot convert: the Terms refusal above 360, and the faults that open
// the data-error window while the field keeps its earlier value.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <string>

#include "shell/data_entry_script.h"
#include "support/named_case.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::Cents;
using testing::DataErrorShown;
using testing::DataErrorWindows;
using testing::EditorScreens;
using testing::FieldBeingEdited;
using testing::FormOnScreen;
using testing::FormRun;
using testing::kRate12;
using testing::Row;
using testing::Shown;
using testing::StoredValue;
using testing::ValueColumn;

constexpr int kLeft = 0;

struct RefusalCase {
  const char* name;
  const char* script;
  int next;  // the field edited next, kLeft when the form was left
  int16_t terms;
  const char* terms_row;  // the Terms value column afterwards, when the form is still open
};

class TermsAbove360 : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TermsAbove360, IsRefusedWithoutAWord) {
  const RefusalCase& c = GetParam();
  FormRun run(c.script);
  EXPECT_EQ(run.loan().terms, c.terms);
  EXPECT_EQ(DataErrorWindows(run.session.screens), 0);
  if (c.next == kLeft) {
    EXPECT_FALSE(FormOnScreen(run.screen()));
    return;
  }
  ASSERT_TRUE(FormOnScreen(run.screen()));
  EXPECT_EQ(FieldBeingEdited(run.screen()), c.next);
  EXPECT_EQ(run.field(), c.next);
  if (c.next == 2) {
    // Edited again with an empty field; the rest of the row is blank.
    EXPECT_EQ(Row(run.screen(), 8, 39, 41), "   ");
    EXPECT_EQ(Row(run.screen(), 8, 42, 55), std::string(14, ' '));
    EXPECT_TRUE(EditorScreens(run.session.screens, 3).empty()) << "APR% was visited";
  } else {
    EXPECT_EQ(ValueColumn(run.screen(), 2), Shown(c.terms_row));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TermsAbove360,
    ::testing::Values(
        RefusalCase{"Enter", "{Enter}400{Enter}", 2, 0, ""},
        RefusalCase{"Down", "{Enter}400{Down}", 2, 0, ""},
        RefusalCase{"Just361", "{Enter}361{Enter}", 2, 0, ""},
        RefusalCase{"Accepted360", "{Enter}360{Enter}", 3, 360, "360"},
        // The step back lands on Balance, and Up goes on from there to Monthly Amount.
        RefusalCase{"Up", "{Enter}400{Up}", 7, 0, ""},
        RefusalCase{"PgUp", "{Enter}400{PgUp}", 7, 0, ""},
        // The row loses the value it showed.
        RefusalCase{"AfterAShownValue", "{Enter}360{Enter}{Up}400{Up}", 7, 0, ""},
        // With Up the term case solves the refused Terms from the payment at once.
        RefusalCase{"UpThenSolved", "100000{Enter}{Enter}12{Enter}1028.613{Up}{Up}400{Up}", 7, 360,
                    ""},
        RefusalCase{"Esc", "{Enter}400{Esc}", kLeft, 0, nullptr}),
    testing::CaseName());

struct FaultCase {
  const char* name;
  const char* script;
  int windows;  // data-error windows opened
  int next;     // the field edited next
  int field;    // the field whose value is kept
  double kept;
  const char* shown;
};

class FailedConversion : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FailedConversion, OpensTheDataErrorWindowAndKeepsTheValue) {
  const FaultCase& c = GetParam();
  FormRun run(c.script);
  EXPECT_EQ(DataErrorWindows(run.session.screens), c.windows);
  ASSERT_TRUE(FormOnScreen(run.screen()));
  EXPECT_EQ(FieldBeingEdited(run.screen()), c.next);
  EXPECT_EQ(StoredValue(run.loan(), c.field), c.kept);
  EXPECT_EQ(ValueColumn(run.screen(), c.field), Shown(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FailedConversion,
    ::testing::Values(
        // A "%" after a number with a point is a type mismatch, in both readings of the rate
        // text; AprShown is the rounding's output value, which the failed rounding leaves.
        FaultCase{"AprPercentAfterPoint", "{Enter}{Enter}12{Enter}{Up}7.5%{Enter}", 2, 4, 3, 12,
                  "12"},
        FaultCase{"AprPercentAfterPointFirstEdit", "{Enter}{Enter}7.5%{Enter}", 2, 4, 3, 0, "0"},
        // Too large for a single: the rounding's store faults and hands back its output value,
        // the previous rounding of a typed balance, or 0 when there was none.
        FaultCase{"BalanceTooLargeFirstEdit", "1e39{Enter}", 1, 2, 1, 0, "0"},
        FaultCase{"BalanceTooLarge", "2.675{Enter}{Up}1e39{Enter}", 1, 2, 1, Cents(268), "2.68"},
        // A solved balance is no rounding: the empty first edit's 0 comes back.
        FaultCase{"BalanceTooLargeAfterSolvedBalance",
                  "{Enter}360{Enter}12{Enter}1028.613{Up}{Up}{Up}1e39{Enter}", 1, 2, 1, 0, "0"},
        // The payment's store and its rounding for the row fail one after the other.
        FaultCase{"PaymentTooLarge", "{Enter}{Enter}{Enter}123.456{Enter}{Up}1e39{Enter}", 2, 6, 4,
                  123.456f, "123.46"},
        FaultCase{"MonthlyAmountTooLarge",
                  "{Enter}{Enter}{Enter}{Enter}{Down}25.5{Up}{Down}1e39{Down}", 1, 1, 7,
                  Cents(2550), "25.5"},
        // Outside -32768..32767 the conversion to a count overflows; the count is kept.
        FaultCase{"TermsBeyondSixteenBits", "{Enter}360{Enter}{Up}4e4{Enter}", 1, 3, 2, 360, "360"},
        FaultCase{"TermsBeyondSixteenBitsFirstEdit", "{Enter}9e9{Enter}", 1, 3, 2, 0, "0"},
        FaultCase{"TermsPercentAfterPoint", "{Enter}360{Enter}{Up}1.%{Enter}", 1, 3, 2, 360, "360"},
        FaultCase{"PrincipalsBeyondSixteenBits", "{Enter}{Enter}{Enter}{Enter}2{Down}{Up}4e4{Down}",
                  1, 7, 6, 2, "2"}),
    testing::CaseName());

TEST(FailedConversion, APercentRateLeavesAprAprShownAndMonthlyRate) {
  FormRun run("{Enter}{Enter}7.125{Enter}{Up}7.5%{Enter}");
  EXPECT_EQ(DataErrorWindows(run.session.screens), 2);
  EXPECT_EQ(run.loan().apr, 7.125f);
  EXPECT_EQ(run.loan().apr_shown, Cents(713));
  EXPECT_EQ(run.loan().monthly_rate, 0.0059375f);

  FormRun twelve("{Enter}{Enter}12{Enter}{Up}7.5%{Enter}");
  EXPECT_EQ(twelve.loan().apr, 12);
  EXPECT_EQ(twelve.loan().apr_shown, 12);
  EXPECT_EQ(twelve.loan().monthly_rate, kRate12);
}

TEST(FailedConversion, AprShownKeepsTheRoundingOfAnEarlierCycle) {
  // The first cycle leaves from Payment after 7.125 in APR%; after the stand-in viewer, the print
  // menu's Esc and No, the second cycle types 7.5%.
  FormRun run("{Enter}{Enter}7.125{Enter}{Esc} {Esc}n{Enter}{Enter}7.5%{Enter}");
  ASSERT_TRUE(FormOnScreen(run.screen()));
  EXPECT_EQ(DataErrorWindows(run.session.screens), 2);
  EXPECT_EQ(run.loan().apr, 0);
  EXPECT_EQ(run.loan().monthly_rate, 0);
  EXPECT_EQ(run.loan().apr_shown, Cents(713));
  EXPECT_EQ(ValueColumn(run.screen(), 3), Shown("7.13"));
}

struct PauseCase {
  const char* name;
  const char* after_up;  // what happens while the window is open, then the APR% edit
  std::chrono::milliseconds elapsed;
};

class PaymentBelowInterest : public ::testing::TestWithParam<PauseCase> {};

// 999 a month does not cover the month's interest of almost 1000 on 100000 at 12%: solving the
// term takes the logarithm of a negative number.
TEST_P(PaymentBelowInterest, PausesOnTheDataErrorWindowThenGoesOnToApr) {
  const PauseCase& c = GetParam();
  FormRun run(std::string("100000{Enter}{Enter}12{Enter}999{Up}") + c.after_up);
  EXPECT_EQ(run.session.console.elapsed, c.elapsed);
  const auto& screens = run.session.screens;
  std::size_t window = 0;
  while (window < screens.size() && !DataErrorShown(screens[window])) ++window;
  ASSERT_LT(window, screens.size()) << "no data-error window";
  EXPECT_EQ(DataErrorWindows(screens), 1);
  EXPECT_EQ(Row(screens[window], 19, 48, 75), "This loan will not amortize.");
  // Closed before the APR% field is edited; the form is otherwise as it was.
  ASSERT_LT(window + 1, screens.size());
  EXPECT_FALSE(DataErrorShown(screens[window + 1]));
  EXPECT_EQ(FieldBeingEdited(screens[window + 1]), 3);
  EXPECT_EQ(Row(screens[window + 1], 19, 18, 60), "APR% --------------- Annual Percentage Rate");
  EXPECT_EQ(run.loan().terms, 0);
  // The 7 is the first key of the APR% field in both cases: it replaces the offered 12.
  EXPECT_EQ(run.loan().apr, 7);
  EXPECT_EQ(FieldBeingEdited(run.screen()), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Pause, PaymentBelowInterest,
    ::testing::Values(PauseCase{"RunsFourSeconds", "{Time}7{Enter}", std::chrono::seconds(4)},
                      PauseCase{"EndedByAKeyLeftUnread", "7{Enter}", std::chrono::seconds(0)}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel
