// A loan's texts taken as the form takes them: what its editor hands back, the values the fields
// store, and which of several problems is the one told.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "loan_entry/field_entry.h"
#include "loan_entry/loan_entry.h"
#include "support/named_case.h"
#include "support/typical_loan.h"

namespace vantrel {
namespace {

using testing::PrintTo;

TEST(EditedText, TypingNothingKeepsTheOfferAndAnyCharacterReplacesIt) {
  EXPECT_EQ(OfferedText(" 0"), "");  // a zero is offered as an empty field
  EXPECT_EQ(OfferedText(" 1028.613"), "1028.613");
  EXPECT_EQ(EditedText("", "1028.613", 13), "1028.613");
  EXPECT_EQ(EditedText("1100", "1028.613", 13), "1100");
  // The blanks around a text are dropped; blanks alone still replace the offer.
  EXPECT_EQ(EditedText(" 12 ", "", 13), "12");
  EXPECT_EQ(EditedText("   ", "1028.613", 13), "");
}

TEST(EditedText, AFullFieldTakesNoMoreCharacters) {
  EXPECT_EQ(EditedText("360", "", 3), "360");
  EXPECT_EQ(EditedText("0360", "", 3), std::nullopt);
  EXPECT_EQ(EditedText("12 ", "", 2), std::nullopt);  // a trailing blank is a typed key too
  // An offered text longer than the field widens it.
  EXPECT_EQ(EditedText("1234567890123456", "-1.234568E+38", 13), std::nullopt);
  EXPECT_EQ(EditedText("1234567890123", "-1.234568E+38xx", 13), "1234567890123");
}

LoanTexts Typical() {
  LoanTexts texts;
  texts.balance = "100000";
  texts.terms = "360";
  texts.apr = "12";
  texts.principals = "1";
  return texts;
}

TEST(EnterLoan, StoresWhatTheFormStores) {
  LoanState loan;
  EXPECT_EQ(EnterLoan(Typical(), loan), std::nullopt);
  // The offered payment is read back from its text, 1028.613.
  const LoanInput expected = testing::TypicalLoan();
  EXPECT_EQ(loan.input.balance, expected.balance);
  EXPECT_EQ(loan.input.terms, expected.terms);
  EXPECT_EQ(loan.input.apr, expected.apr);
  EXPECT_EQ(loan.input.apr_shown, expected.apr_shown);
  EXPECT_EQ(loan.input.monthly_rate, expected.monthly_rate);
  EXPECT_EQ(loan.input.payment, expected.payment);
  EXPECT_EQ(loan.input.principals, expected.principals);
  EXPECT_EQ(loan.input.monthly_amount, 0.0f);
}

struct EntryCase {
  const char* name;
  LoanTexts texts;
  std::optional<std::string> problem;
};

class FirstProblem : public ::testing::TestWithParam<EntryCase> {};

TEST_P(FirstProblem, IsTheOneTold) {
  LoanState loan;
  EXPECT_EQ(EnterLoan(GetParam().texts, loan), GetParam().problem);
}

LoanTexts With(void (*change)(LoanTexts&)) {
  LoanTexts texts = Typical();
  change(texts);
  return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FirstProblem,
    ::testing::Values(
        // A fault lets the form go on: a later refusal is not told.
        EntryCase{"AFaultBeforeARefusal", With([](LoanTexts& texts) {
                    texts.balance = "1e39";
                    texts.terms = "0360";
                  }),
                  "data error in Balance: overflow in \"1e39\" (fault 6)"},
        // A refusal ends the form: the rate's type mark after it is never read.
        EntryCase{"ARefusalBeforeAFault", With([](LoanTexts& texts) {
                    texts.terms = "400";
                    texts.apr = "7.5%";
                  }),
                  "Terms \"400\" is refused: more than 360 months"},
        EntryCase{"AFaultInTheOfferedPayment", With([](LoanTexts& texts) {
                    texts.balance = "3e38";
                    texts.apr = "1000000";
                  }),
                  "data error in Payment as the form offers it: overflow (fault 6)"},
        // A payment typed over the offered one that faults is named by its text.
        EntryCase{"AFaultInTheTypedPayment", With([](LoanTexts& texts) { texts.payment = "1e39"; }),
                  "data error in Payment: overflow in \"1e39\" (fault 6)"},
        // Monthly Amount is visited only when an amount is given; an empty one is typed.
        EntryCase{"AnEmptyMonthlyAmount", With([](LoanTexts& texts) { texts.monthly_amount = ""; }),
                  std::nullopt},
        EntryCase{"AMonthlyAmountThatFaults",
                  With([](LoanTexts& texts) { texts.monthly_amount = "1e39"; }),
                  "data error in Monthly Amount: overflow in \"1e39\" (fault 6)"},
        EntryCase{"AMonthlyAmountTooLong",
                  With([](LoanTexts& texts) { texts.monthly_amount = "12345678901234"; }),
                  "Monthly Amount \"12345678901234\" does not fit its field"}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel
