// The form's cursor: where each key that ends an edit leads, how fields are offered, and what
// Esc stores on the way out.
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
using testing::FormOnScreen;
using testing::FormRun;
using testing::PathTo;
using testing::Row;
using testing::Shown;
using testing::StoredValue;
using testing::ValueColumn;

constexpr int kLeft = 0;  // the form was left

// The keys that end an edit, in the column order of the movement table below.
const char* const kEndingKeys[] = {"{Enter}", "{Down}", "{Up}", "{Esc}", "{PgUp}", "{F2}"};

struct MovementRow {
  int from;
  int next[6];  // by ending key; kLeft when the form is left
};

// Enter and Down step down, skipping the separator row 5 and wrapping from 7 to 1; Up and every
// other extended key step up, from 1 to 7; Esc leaves from any field, Enter from 6 and 7.
const MovementRow kMovement[] = {
    //   Enter  Down  Up  Esc    PgUp  F2
    {1, {2, 2, 7, kLeft, 7, 7}},      // Balance
    {2, {3, 3, 1, kLeft, 1, 1}},      // Terms
    {3, {4, 4, 2, kLeft, 2, 2}},      // APR%
    {4, {6, 6, 3, kLeft, 3, 3}},      // Payment
    {6, {kLeft, 7, 4, kLeft, 4, 4}},  // Principals
    {7, {kLeft, 1, 6, kLeft, 6, 6}},  // Monthly Amount
};

TEST(DataEntryMovement, EachEndingKeyFromEachField) {
  for (const MovementRow& row : kMovement) {
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE("field " + std::to_string(row.from) + " ended with " + kEndingKeys[k]);
      FormRun run(PathTo(row.from) + kEndingKeys[k]);
      const int expected = row.next[k];
      // The last editor opened before the ending key is the starting field's.
      int last_edited = 0;
      for (const TextScreen& screen : run.session.screens) {
        const int field = FormOnScreen(screen) ? FieldBeingEdited(screen) : 0;
        if (field != 0 && field != expected) last_edited = field;
      }
      EXPECT_EQ(last_edited, row.from);
      if (expected == kLeft) {
        EXPECT_FALSE(FormOnScreen(run.screen())) << "the form is still open";
      } else {
        ASSERT_TRUE(FormOnScreen(run.screen()));
        EXPECT_EQ(run.field(), expected);
        EXPECT_EQ(FieldBeingEdited(run.screen()), expected);
      }
      // The separator row is never edited.
      for (const TextScreen& screen : run.session.screens) {
        if (FormOnScreen(screen)) {
          EXPECT_EQ(Row(screen, 11, 24, 56), std::string(33, '\xCD'));
        }
      }
    }
  }
}

TEST(DataEntryMovement, EnterInPrincipalsLeavesWithoutVisitingMonthlyAmount) {
  FormRun run(PathTo(6) + "{Enter}");
  EXPECT_FALSE(FormOnScreen(run.screen()));
  EXPECT_TRUE(EditorScreens(run.session.screens, 7).empty());
}

// The empty editor of a field: its width of blanks in the editor's colour, nothing beyond.
void ExpectEmptyEditor(const TextScreen& screen, int field, int width) {
  const int row = testing::FieldRow(field);
  EXPECT_EQ(Row(screen, row, 39, 38 + width), std::string(width, ' '));
  EXPECT_EQ(testing::AttributeAt(screen, row, 38 + width), testing::kEditorAttribute);
  EXPECT_NE(testing::AttributeAt(screen, row, 39 + width), testing::kEditorAttribute);
}

TEST(DataEntryOffer, TheFirstFieldIsBalanceOfferedEmpty) {
  FormRun run("");
  ASSERT_FALSE(run.session.screens.empty());
  const TextScreen& first = run.session.screens.front();
  EXPECT_EQ(FieldBeingEdited(first), 1);
  ExpectEmptyEditor(first, 1, 13);
  for (int field = 2; field <= 7; ++field) {
    if (field != 5) {
      EXPECT_EQ(ValueColumn(first, field), Shown("")) << field;
    }
  }
}

struct ZeroCase {
  const char* name;
  int field;
  int width;         // 13 for money and rate fields, 3 for counts
  const char* edit;  // the typed text and the key that ends it
  int next;          // the field edited next
  const char* back;  // the key that returns to the field
};

class ZeroOfferedEmpty : public ::testing::TestWithParam<ZeroCase> {};

// A value of 0, typed or read from a text that is no number, shows as "0" and is offered empty.
TEST_P(ZeroOfferedEmpty, ShownAsZeroAndOfferedEmptyAgain) {
  const ZeroCase& c = GetParam();
  FormRun run(PathTo(c.field) + c.edit + c.back);
  const auto next_editor = EditorScreens(run.session.screens, c.next);
  ASSERT_FALSE(next_editor.empty());
  EXPECT_EQ(ValueColumn(next_editor.back(), c.field), Shown("0"));
  EXPECT_EQ(StoredValue(run.loan(), c.field), 0.0);
  const auto editor = EditorScreens(run.session.screens, c.field);
  ASSERT_GE(editor.size(), 2u);
  ExpectEmptyEditor(editor.front(), c.field, c.width);
  ExpectEmptyEditor(editor.back(), c.field, c.width);
  EXPECT_EQ(run.field(), c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ZeroOfferedEmpty,
    ::testing::Values(ZeroCase{"BalanceLeftEmpty", 1, 13, "{Enter}", 2, "{Up}"},
                      ZeroCase{"BalanceNoNumber", 1, 13, "abc{Enter}", 2, "{Up}"},
                      ZeroCase{"BalanceBelowHalfACent", 1, 13, ".004{Down}", 2, "{Up}"},
                      ZeroCase{"TermsZero", 2, 3, "0{Enter}", 3, "{Up}"},
                      ZeroCase{"AprNoNumber", 3, 13, "$5{Enter}", 4, "{Up}"},
                      ZeroCase{"PaymentZero", 4, 13, "0{Enter}", 6, "{Up}"},
                      ZeroCase{"PrincipalsNoNumber", 6, 3, "x{Down}", 7, "{Up}"},
                      ZeroCase{"MonthlyAmountZero", 7, 13, "0{Up}", 6, "{Down}"}),
    testing::CaseName());

TEST(DataEntryOffer, EveryCycleStartsAtBalanceOfferedEmpty) {
  // The first cycle leaves from Principals with the text "0" in the editor; the stand-in viewer,
  // the print menu's Esc and No at the exit question lead into the second cycle.
  FormRun run(PathTo(6) + "0{Enter}" + " {Esc}n");
  ASSERT_TRUE(FormOnScreen(run.screen()));
  EXPECT_EQ(run.field(), 1);
  EXPECT_EQ(FieldBeingEdited(run.screen()), 1);
  ExpectEmptyEditor(run.screen(), 1, 13);
  for (int field = 2; field <= 7; ++field) {
    if (field != 5) {
      EXPECT_EQ(ValueColumn(run.screen(), field), Shown("")) << field;
    }
  }
}

struct EscCase {
  const char* name;
  const char* script;  // ends with Esc in the field
  int field;
  double kept;
};

class EscLeaves : public ::testing::TestWithParam<EscCase> {};

// Esc leaves at once, and the offered text is converted and stored as Enter would store it.
TEST_P(EscLeaves, StoringTheOfferedText) {
  const EscCase& c = GetParam();
  FormRun run(c.script);
  EXPECT_FALSE(FormOnScreen(run.screen()));
  EXPECT_EQ(StoredValue(run.loan(), c.field), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EscLeaves,
    ::testing::Values(
        // 1234567.89 rounds to the single 1234567.875 (singles lie 1/8 apart there), whose text
        // « 1234568» is what Esc reads back.
        EscCase{"BalanceReadBackFromItsText", "1234567.89{Enter}{Up}{Esc}", 1, 1234568.0},
        // Esc keeps the text as offered, whatever was typed before it.
        EscCase{"TypedTextDropped", "100000{Enter}{Up}5000{Esc}", 1, 100000.0},
        EscCase{"Terms", "{Enter}360{Enter}{Up}{Esc}", 2, 360.0},
        EscCase{"Apr", "{Enter}{Enter}7.125{Enter}{Up}{Esc}", 3, 7.125},
        // ComputePayment puts 1028.6125 there; its text 1028.613 is what is stored.
        EscCase{"PaymentJustComputed", "100000{Enter}360{Enter}12{Enter}{Esc}", 4,
                static_cast<double>(1028.613f)},
        EscCase{"Principals", "{Enter}{Enter}{Enter}{Enter}3{Down}{Up}{Esc}", 6, 3.0},
        EscCase{"MonthlyAmount", "{Enter}{Enter}{Enter}{Enter}{Down}50.5{Up}{Down}{Esc}", 7,
                Cents(5050)}),
    testing::CaseName());

TEST(DataEntryEsc, LeavesFromTheFirstFieldWithEverythingZero) {
  FormRun run("{Esc}");
  EXPECT_FALSE(FormOnScreen(run.screen()));
  const LoanInput& loan = run.loan();
  EXPECT_EQ(loan.balance, 0);
  EXPECT_EQ(loan.terms, 0);
  EXPECT_EQ(loan.apr, 0);
  EXPECT_EQ(loan.payment, 0);
}

}  // namespace
}  // namespace vantrel
