// What each field stores and shows, the computed payment and the values solved on the way up.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "shell/data_entry_script.h"
#include "support/named_case.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::Cents;
using testing::EditorScreens;
using testing::FieldBeingEdited;
using testing::FormRun;
using testing::kRate12;
using testing::PathTo;
using testing::Row;
using testing::Shown;
using testing::StoredValue;
using testing::ValueColumn;

struct ConversionCase {
  const char* name;
  int field;
  const char* text;  // typed into the field, then Down
  double stored;
  const char* shown;
};

class FieldConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(FieldConversion, StoresAndShows) {
  const ConversionCase& c = GetParam();
  FormRun run(PathTo(c.field) + c.text + "{Down}");
  EXPECT_EQ(StoredValue(run.loan(), c.field), c.stored);
  EXPECT_EQ(ValueColumn(run.screen(), c.field), Shown(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldConversion,
    ::testing::Values(
        // Money fields are rounded to cents, half cents away from zero.
        ConversionCase{"BalanceHalfCentUp", 1, "2.675", Cents(268), "2.68"},
        ConversionCase{"BalanceNegativeHalfCent", 1, "-1.005", Cents(-101), "-1.01"},
        // The number ends at the comma.
        ConversionCase{"BalanceComma", 1, "1,234.56", 1.0, "1"},
        // Singles lie 8192 apart near 1.2e11, far more than any rounding to cents moves the
        // amount; the text keeps 7 digits in exponent form, 13 characters.
        ConversionCase{"BalanceExponentText", 1, "-123456789012", -123456789012.0f,
                       "-1.234568E+11"},
        // Counts round to the nearest integer, ties to even.
        ConversionCase{"TermsHalfUpToEven", 2, "1.5", 2.0, "2"},
        ConversionCase{"TermsHalfDownToEven", 2, "2.5", 2.0, "2"},
        // The rate is stored as typed and shown to the cent.
        ConversionCase{"AprThreeDecimals", 3, "7.125", 7.125f, "7.13"},
        ConversionCase{"AprPercentSign", 3, "7%", 7.0, "7"},
        // The payment too is stored as typed and shown to the cent.
        ConversionCase{"PaymentThreeDecimals", 4, "1234.565", 1234.565f, "1234.57"},
        ConversionCase{"PrincipalsHalfDownToEven", 6, "2.5", 2.0, "2"},
        ConversionCase{"PrincipalsHalfUpToEven", 6, "3.5", 4.0, "4"},
        ConversionCase{"MonthlyAmountHalfCent", 7, "0.125", Cents(13), ".13"},
        ConversionCase{"MonthlyAmountJustBelowHalfCent", 7, "50000.0049", Cents(5000001),
                       "50000.01"}),
    testing::CaseName());

TEST(AprField, StoresTheTypedRateShowsItToTheCentAndDerivesTheMonthlyRate) {
  FormRun run(PathTo(3) + "7.125{Enter}");
  EXPECT_EQ(run.loan().apr, 7.125f);
  EXPECT_EQ(run.loan().apr_shown, Cents(713));
  EXPECT_EQ(run.loan().monthly_rate, 0.0059375f);  // 7.125 / 1200, exact in decimal
  EXPECT_EQ(ValueColumn(run.screen(), 3), Shown("7.13"));
}

TEST(DataEntryRows, AShorterValueReplacesALongerOne) {
  FormRun run("-123456789012{Enter}{Up}5{Enter}");
  EXPECT_EQ(run.loan().balance, 5);
  EXPECT_EQ(ValueColumn(run.screen(), 1), Shown("5"));
  // The window interior ends at column 56, the frame stays at 57.
  EXPECT_EQ(Row(run.screen(), 7, 56, 57), " \xBA");
}

TEST(PaymentField, OffersTheComputedPaymentStoresItUnroundedAndShowsCents) {
  FormRun run("100000{Enter}360{Enter}12{Enter}{Enter}");
  const auto payment_editor = EditorScreens(run.session.screens, 4);
  ASSERT_FALSE(payment_editor.empty());
  // ComputePayment gives the single 1028.612548828125; its 7-digit text is 1028.613.
  EXPECT_EQ(Row(payment_editor.front(), 10, 39, 51), "1028.613     ");
  EXPECT_EQ(testing::AttributeAt(payment_editor.front(), 10, 51), testing::kEditorAttribute);

  const LoanInput& loan = run.loan();
  EXPECT_EQ(loan.balance, 100000);
  EXPECT_EQ(loan.terms, 360);
  EXPECT_EQ(loan.apr, 12);
  EXPECT_EQ(loan.apr_shown, 12);
  EXPECT_EQ(loan.monthly_rate, kRate12);
  EXPECT_EQ(loan.payment, 1028.613f);
  EXPECT_EQ(ValueColumn(run.screen(), 1), Shown("100000"));
  EXPECT_EQ(ValueColumn(run.screen(), 2), Shown("360"));
  EXPECT_EQ(ValueColumn(run.screen(), 3), Shown("12"));
  EXPECT_EQ(ValueColumn(run.screen(), 4), Shown("1028.61"));
  EXPECT_EQ(Row(run.screen(), 11, 24, 56), std::string(33, '\xCD'));
  EXPECT_EQ(FieldBeingEdited(run.screen()), 6);
}

struct ReplacementCase {
  const char* name;
  // Typed on the second way down; empty keeps the offered text.
  const char* balance;
  const char* terms;
  const char* apr;
  float payment;        // when the Payment field is entered again
  const char* offered;  // its editor text
};

class TypedPayment : public ::testing::TestWithParam<ReplacementCase> {};

// A payment of 500 typed while the term is 0 stays until the field is entered with a balance
// above 99, a term above 11 and a positive rate.
TEST_P(TypedPayment, IsReplacedOnlyWhenBalanceTermAndRateAreKnown) {
  const ReplacementCase& c = GetParam();
  const std::string first_way = "100000{Enter}{Enter}12{Enter}500{Enter}{Down}{Down}";
  FormRun run(first_way + c.balance + "{Enter}" + c.terms + "{Enter}" + c.apr + "{Enter}");
  ASSERT_EQ(FieldBeingEdited(run.screen()), 4);
  EXPECT_EQ(run.loan().payment, c.payment);
  EXPECT_EQ(Row(run.screen(), 10, 39, 51), Shown(c.offered).substr(0, 13));
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, TypedPayment,
    ::testing::Values(ReplacementCase{"AllKnown", "", "360", "", 1028.6125f, "1028.613"},
                      ReplacementCase{"TermNotAbove11", "", "11", "", 500, "500"},
                      ReplacementCase{"BalanceNotAbove99", "99", "360", "", 500, "500"},
                      ReplacementCase{"RateZero", "", "360", "0", 500, "500"}),
    testing::CaseName());

struct SolveCase {
  const char* name;
  const char* script;
  int field;  // the field edited next
  void (*check)(const LoanInput&, const TextScreen&);
};

class MovingUp : public ::testing::TestWithParam<SolveCase> {};

TEST_P(MovingUp, SolvesTheMissingValue) {
  const SolveCase& c = GetParam();
  FormRun run(c.script);
  EXPECT_EQ(FieldBeingEdited(run.screen()), c.field);
  c.check(run.loan(), run.screen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovingUp,
    ::testing::Values(
        // 1028.613 is the payment of 100000 at 12% over 360 months: the count solves as 359.998.
        SolveCase{"Term", "100000{Enter}{Enter}12{Enter}1028.613{Up}", 3,
                  [](const LoanInput& loan, const TextScreen& screen) {
                    EXPECT_EQ(loan.terms, 360);
                    // Shown only when Terms is next edited.
                    EXPECT_EQ(ValueColumn(screen, 2), Shown("0"));
                  }},
        // Other extended keys step up the same way but solve nothing.
        SolveCase{"NotByPgUp", "100000{Enter}{Enter}12{Enter}1028.613{PgUp}", 3,
                  [](const LoanInput& loan, const TextScreen&) { EXPECT_EQ(loan.terms, 0); }},
        SolveCase{"NotByDown", "100000{Enter}{Enter}12{Enter}1028.613{Down}", 6,
                  [](const LoanInput& loan, const TextScreen&) { EXPECT_EQ(loan.terms, 0); }},
        SolveCase{"NotByEnter", "100000{Enter}{Enter}12{Enter}1028.613{Enter}", 6,
                  [](const LoanInput& loan, const TextScreen&) { EXPECT_EQ(loan.terms, 0); }},
        // The rate iteration ends within 0.00001 of 12; MonthlyRate waits for the next APR edit,
        // which is offered the solved rate at once.
        SolveCase{"Rate", "100000{Enter}360{Enter}{Enter}1028.613{Up}", 3,
                  [](const LoanInput& loan, const TextScreen& screen) {
                    EXPECT_NEAR(loan.apr, 12, 0.00001);
                    EXPECT_EQ(loan.monthly_rate, 0);
                    const std::string offered = Row(screen, 9, 39, 51);
                    EXPECT_NEAR(std::stod(offered), 12, 0.00001) << offered;
                  }},
        // The payment of 100000 at 1% a month over 360 months is 1028.61260; the single of
        // 1028.613 is 1028.61304, larger by a relative 4.3e-7, and so is the balance it pays
        // off: about 100000.043 (singles lie 1/128 apart there).
        SolveCase{"Balance", "{Enter}360{Enter}12{Enter}1028.613{Up}", 3,
                  [](const LoanInput& loan, const TextScreen& screen) {
                    EXPECT_NEAR(loan.balance, 100000.043, 0.01);
                    EXPECT_EQ(ValueColumn(screen, 1), Shown("0"));
                  }},
        // Up from Principals solves the term, passes the separator row (solving nothing more,
        // Terms is no longer 0) and lands on Payment, where ComputePayment now applies.
        SolveCase{"TermThenPaymentThroughTheSeparator",
                  "100000{Enter}{Enter}12{Enter}1028.613{Enter}{Up}", 4,
                  [](const LoanInput& loan, const TextScreen& screen) {
                    EXPECT_EQ(loan.terms, 360);
                    EXPECT_EQ(loan.payment, 1028.6125f);
                    EXPECT_EQ(Row(screen, 10, 39, 46), "1028.613");
                  }}),
    testing::CaseName());

TEST(MovingUp, TheSolvedTermShowsAfterTermsIsNextEdited) {
  FormRun run("100000{Enter}{Enter}12{Enter}1028.613{Up}{Up}");
  ASSERT_EQ(FieldBeingEdited(run.screen()), 2);
  EXPECT_EQ(Row(run.screen(), 8, 39, 41), "360");  // offered in the editor

  FormRun edited("100000{Enter}{Enter}12{Enter}1028.613{Up}{Up}{Enter}");
  EXPECT_EQ(ValueColumn(edited.screen(), 2), Shown("360"));
  EXPECT_EQ(edited.loan().terms, 360);
  EXPECT_EQ(FieldBeingEdited(edited.screen()), 3);
}

}  // namespace
}  // namespace vantrel
