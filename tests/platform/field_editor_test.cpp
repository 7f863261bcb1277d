// The one-line field editor: which keys edit, which end the edit, and what the screen shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/field_editor.h"
#include "platform/platform.h"
#include "platform/window_kit.h"
#include "support/named_case.h"
#include "support/test_console.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::AttributeAt;
using testing::Row;

// Runs the field editor on keys queued in a test console and checks the text it returns, the way
// it ended and the screens it drew. The EditKeys table sets the insert state, queues a case's
// keys, calls EditField once and compares text and ending. FieldEditorScreen instead keeps a copy
// of the screen at each key wait, so waits[i] shows the field after i keys, and then looks at what
// the edit leaves on the screen. The blank templates are passed as labels, and their lengths give
// the field widths: 13 and 3 cells.
const std::string kMoneyTemplate(13, ' ');
const std::string kCountTemplate(3, ' ');
constexpr uint8_t kFieldAttribute = 0x7F;
// A 13-cell field starting here covers columns 39 to 51, the range that the screen tests read.
constexpr int kRow = 10;
constexpr int kColumn = 39;

Key Ext(uint8_t scan) {
  return ExtendedKey(scan);
}
const Key kLeft = Ext(keys::kScanLeft), kRight = Ext(keys::kScanRight);
const Key kHome = Ext(keys::kScanHome), kEnd = Ext(keys::kScanEnd);
const Key kInsert = Ext(keys::kScanInsert), kDelete = Ext(keys::kScanDelete);
const Key kF1 = Ext(keys::kScanF1);
const Key kBackspace = CharKey('\b'), kEnter = CharKey('\r'), kEsc = CharKey('\x1b');
// A control character's code is its letter's place in the alphabet: U is 21, Y is 25.
const Key kCtrlU = CharKey(21), kCtrlY = CharKey(25);

// Each character becomes a plain character key, so this cannot express arrows or function keys;
// Then joins those on.
std::vector<Key> Chars(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(CharKey(c));
  return keys;
}

// The first list is taken by value, so it can be extended and returned without changing the
// caller's list. It mostly serves to put the ending key after typed text.
std::vector<Key> Then(std::vector<Key> first, const std::vector<Key>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct EditCase {
  const char* name;
  std::string label;
  // A longer text widens the field beyond its label: "12345" with the 3-cell label gets five
  // cells, so a 6 typed at the end is dropped, while a 9 typed one step left gives "12349".
  std::string offered;
  // It decides what a key does once the cursor has moved: after two Rights in "1028.613", a 9
  // gives "1098.613" when overwriting and "10928.613" when inserting.
  bool inserting;  // the insert state before the edit
  // The list has to finish with a key that ends the edit. The first printable key blanks the
  // offered text unless an editing or moving key came before it. Left or Backspace at the first
  // character counts even though nothing moves or goes, so Backspace then 9 gives "9028.613".
  // Insert, F1 and ignored control characters do not count, and Ctrl-U makes the field ready to be
  // typed over again.
  std::vector<Key> keys;
  // Blanks after the text are dropped and others kept: typing " 5 " returns " 5". In the 3-cell
  // field holding "1", four Rights stop at position 3, Left goes to 2, and a 9 there returns "1 9"
  // with the gap filled by a blank. Esc returns the offered text whatever was typed, while the
  // other ending keys return the edited text.
  std::string result;
  int16_t exit_key;
  // When set, the edit starts with the cursor after the text and the first key does not blank it:
  // a 4 typed on "1028.613" gives "1028.6134".
  bool entered = false;
};

// Names the case in test listings instead of dumping its bytes.
// The case's exit key is in the form's numbers: 0 Enter, 27 Esc, else the extended key's scan code.
void ExpectEnding(const FieldEdit& edit, int16_t exit_key) {
  // 0 and 27 are taken for Enter and Esc before scan codes are considered, so a case cannot expect
  // an extended key with either of those codes.
  if (exit_key == 0) {
    EXPECT_EQ(edit.end, EditEnd::Enter);
  } else if (exit_key == keys::kEsc) {
    EXPECT_EQ(edit.end, EditEnd::Esc);
  } else {
    EXPECT_EQ(edit.end, EditEnd::ExtendedKey);
    // The scan code is compared only here, as it tells which key ended the edit; Enter and Esc are
    // told by the end value alone.
    EXPECT_EQ(edit.scan_code, exit_key);
  }
}

class EditKeys : public ::testing::TestWithParam<EditCase>, protected testing::KitFixture {};

TEST_P(EditKeys, GiveTheTextAndExitKey) {
  const EditCase& c = GetParam();
  // The insert state belongs to the platform and not to the call, so it has to be set before the
  // edit starts.
  platform->insert_state = c.inserting;
  for (Key key : c.keys) console.Press(key);
  const FieldEdit edit = EditField(*platform, {.row = kRow,
                                               .column = kColumn,
                                               .label = c.label,
                                               .text = c.offered,
                                               .entered = c.entered,
                                               .attribute = kFieldAttribute});
  EXPECT_EQ(edit.text, c.result);
  ExpectEnding(edit, c.exit_key);
  // Catches a key that ended the edit too soon, which the text alone might not show: F1 must leave
  // "1028.613" waiting for Enter, not end with the same text.
  EXPECT_TRUE(console.Finished()) << "the edit ended before its last key";
}

// "1028.613" is offered in a 13-cell field; positions count from 0 at the first character.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeys,
    ::testing::Values(
        EditCase{
            "EnterKeepsTheOfferedText", kMoneyTemplate, "1028.613", false, {kEnter}, "1028.613", 0},
        EditCase{"FirstPrintableKeyBlanksTheField", kMoneyTemplate, "1028.613", false,
                 Then(Chars("250"), {kEnter}), "250", 0},
        EditCase{"FirstKeyBlanksAlsoWhenInserting", kMoneyTemplate, "1028.613", true,
                 Then(Chars("7"), {kEnter}), "7", 0},
        EditCase{"InsertKeepsTheFieldReadyToBeTypedOver",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kInsert, CharKey('5'), kEnter},
                 "5",
                 0},
        EditCase{"EndThenTypeAppends",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kEnd, CharKey('4'), kEnter},
                 "1028.6134",
                 0},
        EditCase{"RightMovesThenOverwrites",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kRight, kRight, CharKey('9'), kEnter},
                 "1098.613",
                 0},
        EditCase{"RightMovesThenInserts",
                 kMoneyTemplate,
                 "1028.613",
                 true,
                 {kRight, kRight, CharKey('9'), kEnter},
                 "10928.613",
                 0},
        EditCase{"InsertTogglesToInserting",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kInsert, kRight, kRight, CharKey('9'), kEnter},
                 "10928.613",
                 0},
        EditCase{"InsertTogglesToOverwriting",
                 kMoneyTemplate,
                 "1028.613",
                 true,
                 {kInsert, kRight, kRight, CharKey('9'), kEnter},
                 "1098.613",
                 0},
        EditCase{"HomeGoesToTheFirstCharacter",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kEnd, kHome, CharKey('7'), kEnter},
                 "7028.613",
                 0},
        EditCase{"LeftMovesBack",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kEnd, kLeft, kLeft, CharKey('0'), kEnter},
                 "1028.603",
                 0},
        EditCase{"LeftStopsAtTheFirstCharacter",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kLeft, kLeft, CharKey('2'), kEnter},
                 "2028.613",
                 0},
        EditCase{"BackspaceRemovesTheCharacterBeforeTheCursor",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kEnd, kBackspace, kBackspace, kEnter},
                 "1028.6",
                 0},
        EditCase{"BackspaceInTheMiddleClosesTheGap",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kRight, kRight, kBackspace, kEnter},
                 "128.613",
                 0},
        EditCase{"BackspaceAtTheFirstCharacterRemovesNothing",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kBackspace, CharKey('9'), kEnter},
                 "9028.613",
                 0},
        EditCase{"DeleteRemovesTheCharacterUnderTheCursor",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kDelete, kEnter},
                 "028.613",
                 0},
        EditCase{"DeleteInTheMiddle",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kRight, kRight, kRight, kRight, kDelete, kEnter},
                 "1028613",
                 0},
        EditCase{"DeleteAfterTheTextRemovesNothing",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kEnd, kDelete, kEnter},
                 "1028.613",
                 0},
        EditCase{"CtrlURestoresTheOfferedText", kMoneyTemplate, "1028.613", false,
                 Then(Chars("55"), {kCtrlU, kEnter}), "1028.613", 0},
        EditCase{"AfterCtrlUTheFirstKeyBlanksAgain", kMoneyTemplate, "1028.613", false,
                 Then(Chars("55"), {kCtrlU, CharKey('7'), kEnter}), "7", 0},
        EditCase{"CtrlYClears", kMoneyTemplate, "1028.613", false, {kEnd, kCtrlY, kEnter}, "", 0},
        EditCase{"CtrlYThenType",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kEnd, kCtrlY, CharKey('4'), CharKey('2'), kEnter},
                 "42",
                 0},
        EditCase{"EscGivesTheTextAsOffered", kMoneyTemplate, "1028.613", false,
                 Then(Chars("99"), {kEsc}), "1028.613", 27},
        EditCase{"UpEndsWithTheEditedText", kMoneyTemplate, "1028.613", false,
                 Then(Chars("99"), {Ext(keys::kScanUp)}), "99", 72},
        EditCase{
            "DownEnds", kMoneyTemplate, "1028.613", false, {Ext(keys::kScanDown)}, "1028.613", 80},
        EditCase{"PgUpEnds", kMoneyTemplate, "", false, {Ext(keys::kScanPgUp)}, "", 73},
        EditCase{"PgDnEnds", kMoneyTemplate, "", false, {Ext(keys::kScanPgDn)}, "", 81},
        EditCase{"F2Ends", kMoneyTemplate, "", false, {Ext(keys::kScanF2)}, "", 60},
        EditCase{"F10Ends", kMoneyTemplate, "", false, {Ext(keys::kScanF10)}, "", 68},
        EditCase{"F12Ends", kMoneyTemplate, "", false, {Ext(keys::kScanF12)}, "", 134},
        EditCase{
            "F1DoesNothing", kMoneyTemplate, "1028.613", false, {kF1, kF1, kEnter}, "1028.613", 0},
        EditCase{"F1KeepsTheFieldReadyToBeTypedOver",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {kF1, CharKey('5'), kEnter},
                 "5",
                 0},
        EditCase{"OtherControlCharactersDoNothing",
                 kMoneyTemplate,
                 "1028.613",
                 false,
                 {CharKey('\t'), CharKey(1), CharKey(26), CharKey(127), CharKey('3'), kEnter},
                 "3",
                 0},
        EditCase{"OverwritingStopsAtTheFieldWidth", kCountTemplate, "", false,
                 Then(Chars("12345"), {kEnter}), "123", 0},
        EditCase{"InsertingStopsWhenTheFieldIsFull",
                 kCountTemplate,
                 "36",
                 true,
                 {kHome, CharKey('1'), CharKey('2'), kEnter},
                 "136",
                 0},
        EditCase{"InsertingIntoAFullFieldDoesNothing",
                 kCountTemplate,
                 "360",
                 true,
                 {kHome, CharKey('1'), kEnter},
                 "360",
                 0},
        EditCase{"RightStopsAfterTheLastCell",
                 kCountTemplate,
                 "1",
                 false,
                 {kRight, kRight, kRight, kRight, kLeft, CharKey('9'), kEnter},
                 "1 9",
                 0},
        EditCase{"ALongerTextWidensTheField",
                 kCountTemplate,
                 "12345",
                 false,
                 {kEnd, CharKey('6'), kLeft, CharKey('9'), kEnter},
                 "12349",
                 0},
        EditCase{"TypedBlanksBeforeTheTextAreKept", kMoneyTemplate, "1028.613", false,
                 Then(Chars(" 5 "), {kEnter}), " 5", 0},
        EditCase{"EnteredStartsAfterTheTextAndKeepsIt", kMoneyTemplate, "1028.613", false,
                 Then(Chars("4"), {kEnter}), "1028.6134", 0, true}),
    testing::CaseName());

class FieldEditorScreen : public ::testing::Test, protected testing::KitFixture {
 protected:
  // Edits "1028.613" in a 13-cell field, keeping the screen of every key wait.
  std::string Edit(const std::vector<Key>& keys) {
    // Queued before the call, because EditField returns only after a key has ended the edit.
    for (Key key : keys) console.Press(key);
    // The copy is made before the waiting key acts, so the first one shows the field as it opened
    // and the ending key's effect is never among them.
    console.on_wait = [this](const TextScreen& seen, std::chrono::milliseconds) {
      waits.push_back(seen);
    };
    // The insert state is not set here, so a test that depends on it has to set it before calling
    // Edit.
    return EditField(*platform, {.row = kRow,
                                 .column = kColumn,
                                 .label = kMoneyTemplate,
                                 .text = "1028.613",
                                 .attribute = kFieldAttribute})
        .text;
  }
  std::vector<TextScreen> waits;
};

TEST_F(FieldEditorScreen, ShowsTheFieldOverTheScreenAndRestoresItAfterwards) {
  // The window spans rows 6 to 14 and columns 23 to 57, so the field at row 10 lies inside it and
  // must bring back the window's cells, not an empty screen.
  OpenWindow(*platform, {.row = 6, .column = 23, .height = 9, .width = 35}, 0x1F, true);
  // An unusual cursor place, away from the field, so that its return can be told from a cursor
  // left where the edit ended.
  MoveCursor(screen(), 3, 5);
  // Copied after the window and cursor are set up, because this is the state that the edit must
  // give back.
  const TextScreen before = screen();
  Edit(Then(Chars("42"), {kEnter}));

  ASSERT_EQ(waits.size(), 3u);
  const TextScreen& first = waits[0];
  // The offered text is 8 characters, padded with 5 blanks to the 13 cells.
  EXPECT_EQ(Row(first, kRow, 39, 51), "1028.613     ");
  for (int column = 39; column <= 51; ++column) {
    // The blank cells after the text carry the field's attribute as well, so the whole width is
    // visible.
    EXPECT_EQ(AttributeAt(first, kRow, column), kFieldAttribute);
  }
  // Columns 52 and 38 are the neighbours on each side; the field must not draw a frame or spill
  // over its 13 cells.
  EXPECT_EQ(CellAt(first, kRow, 52), CellAt(before, kRow, 52));
  EXPECT_EQ(CellAt(first, kRow, 38), CellAt(before, kRow, 38));
  // The 4 replaces the whole offered text at once, leaving no old digits behind it.
  EXPECT_EQ(Row(waits[1], kRow, 39, 51), "4            ");
  EXPECT_EQ(Row(waits[2], kRow, 39, 51), "42           ");

  EXPECT_EQ(screen().cells, before.cells);
  // The one window still open is the test's own, so the edit has left no window of its own behind.
  EXPECT_EQ(platform->kit.open_window_count, 1);
  // Comparing the cells says nothing about the cursor, so its shape and place are checked one by
  // one.
  EXPECT_EQ(screen().cursor_shape, CursorShape::Hidden);
  EXPECT_EQ(screen().cursor_row, 3);
  EXPECT_EQ(screen().cursor_column, 5);
}

TEST_F(FieldEditorScreen, CursorFollowsTheEdits) {
  // The x is typed at position 1 and overwrites, so the text stays 8 characters long and the next
  // End goes to 47 again; had it been inserted, End would give 48. A second End changes nothing,
  // while Right can still step past the text into the blank cells.
  Edit({kEnd, kLeft, kHome, kRight, CharKey('x'), kEnd, kEnd, kRight, kEnter});
  // Columns: 39 is the first character; "1028.613" ends at 46, so End puts the cursor on 47.
  const int expected[] = {39, 47, 46, 39, 40, 41, 47, 47, 48};
  // This stops the test when the counts differ, so the loop cannot index past the end of the
  // expected columns.
  ASSERT_EQ(waits.size(), std::size(expected));
  for (std::size_t i = 0; i < waits.size(); ++i) {
    EXPECT_EQ(waits[i].cursor_row, kRow) << "wait " << i;
    EXPECT_EQ(waits[i].cursor_column, expected[i]) << "wait " << i;
  }
}

TEST_F(FieldEditorScreen, CursorShapeShowsTheInsertState) {
  // Fixes the starting state, since the expected shapes simply alternate from it.
  platform->insert_state = false;
  Edit({kInsert, kInsert, kInsert, kEnter});
  // Block is shown while overwriting and Underline while inserting. The first shape comes before
  // any key, so three Inserts give four waits and end in the inserting state.
  const CursorShape expected[] = {CursorShape::Block, CursorShape::Underline, CursorShape::Block,
                                  CursorShape::Underline};
  ASSERT_EQ(waits.size(), std::size(expected));
  for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_EQ(waits[i].cursor_shape, expected[i]);
  EXPECT_TRUE(platform->insert_state);  // the keyboard keeps its state for the next edit
  // Only the shape is put away after the edit; the insert state above outlives it.
  EXPECT_EQ(screen().cursor_shape, CursorShape::Hidden);
}

}  // namespace
}  // namespace vantrel
