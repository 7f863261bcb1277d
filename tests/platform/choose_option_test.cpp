// The two-choice question box: its geometry, the keys that answer and those that only move the
// highlight, and the first highlight.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/choose_option.h"
#include "platform/platform.h"
#include "platform/window_kit.h"
#include "support/named_case.h"
#include "support/test_console.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::AttributeAt;
using testing::Row;

// Drives the question box with keys queued in a test console, then checks the screens it drew and
// the answer it left. Ask queues the keys, installs a hook that copies the screen at each key
// wait, runs the question and returns the choice, so waits[i] shows the box after i keys. The
// geometry and highlight tests read those copies, because the box is gone from the screen once the
// call returns. The ChooseOptionKeys table keeps no screens and compares only the choice and the
// way the question ended.
constexpr uint8_t kBox = 0x0C;
constexpr uint8_t kHighlight = 0x1F;
constexpr std::string_view kExitPrompt = "Exit to DOS ?";

// With the corner fixed at row 10, column 29, the tests can use plain numbers: the prompt is on
// row 11 and the two words on row 12, both starting at column 31.
Question Box(std::string_view prompt) {
  return Question{.row = 10,
                  .column = 29,
                  .prompt = prompt,
                  .box_attribute = kBox,
                  .highlight_attribute = kHighlight,
                  .framed = true};
}

// Ext and CharKey make different keys from the same number; the case with Ext('Y') depends on
// that.
Key Ext(uint8_t scan) {
  return ExtendedKey(scan);
}
const Key kLeft = Ext(keys::kScanLeft), kRight = Ext(keys::kScanRight);
const Key kUp = Ext(keys::kScanUp), kDown = Ext(keys::kScanDown);
const Key kHome = Ext(keys::kScanHome), kEnd = Ext(keys::kScanEnd);
const Key kEnter = CharKey('\r'), kEsc = CharKey('\x1b'), kSpace = CharKey(' ');

class ChooseOptionTest : public ::testing::Test, protected testing::KitFixture {
 protected:
  // Asks the question, keeping the screen of every key wait.
  int16_t Ask(const std::vector<Key>& keys, int16_t choice, std::string_view prompt = kExitPrompt) {
    // The call below returns only when the question is answered, so every key is queued first and
    // the list has to include one that answers.
    for (Key key : keys) console.Press(key);
    // The hook runs before the waiting key takes effect: the first copy is the untouched box, and
    // the answering key leaves no copy of its own.
    console.on_wait = [this](const TextScreen& seen, std::chrono::milliseconds) {
      waits.push_back(seen);
    };
    // The answer is written back into choice, which is this function's own copy, so callers get it
    // as the result.
    ChooseSharedOption(*platform, Box(prompt), choice);
    return choice;
  }
  std::vector<TextScreen> waits;
};

// Three cells are checked for either word, so for "No" at column 38 the blank at column 40 must
// carry the attribute too.
void ExpectWordAttribute(const TextScreen& screen, int column, uint8_t attribute) {
  for (int c = column; c < column + 3; ++c) EXPECT_EQ(AttributeAt(screen, 12, c), attribute) << c;
}

// Whether the left word (at column 31) is the highlighted one.
bool LeftHighlighted(const TextScreen& screen) {
  // Both words are compared, so false can also mean that both or neither are highlighted;
  // FirstHighlightFollowsTheChoice rules that out separately.
  return AttributeAt(screen, 12, 31) == kHighlight && AttributeAt(screen, 12, 38) == kBox;
}

TEST_F(ChooseOptionTest, ExitQuestionGeometry) {
  // A copy taken before the box opens, used both for the cells around the box and for the restored
  // screen at the end.
  const TextScreen before = screen();
  Ask({kEnter}, 0);
  ASSERT_EQ(waits.size(), 1u);
  const TextScreen& box = waits[0];
  // 13 + 4 is below 20, so the width is 25: columns 29 to 53, rows 10 to 13.
  EXPECT_EQ(CellAt(box, 10, 29), (Cell{201, kBox}));
  EXPECT_EQ(CellAt(box, 10, 53), (Cell{187, kBox}));
  EXPECT_EQ(CellAt(box, 13, 29), (Cell{200, kBox}));
  EXPECT_EQ(CellAt(box, 13, 53), (Cell{188, kBox}));
  // The cells just right of and just below the frame must be untouched, which pins the far edges
  // from outside.
  EXPECT_EQ(CellAt(box, 10, 54), CellAt(before, 10, 54));
  EXPECT_EQ(CellAt(box, 14, 29), CellAt(before, 14, 29));
  // The row adds up to 25 cells: frame, blank, 13 of the prompt, 9 blanks, frame.
  EXPECT_EQ(Row(box, 11, 29, 53),
            "\xBA " + std::string(kExitPrompt) + std::string(9, ' ') + "\xBA");
  EXPECT_EQ(AttributeAt(box, 11, 31), kBox);
  EXPECT_EQ(Row(box, 12, 29, 53), "\xBA Yes    No   " + std::string(10, ' ') + "\xBA");
  // An even choice highlights "No".
  ExpectWordAttribute(box, 31, kBox);
  ExpectWordAttribute(box, 38, kHighlight);
  EXPECT_EQ(screen().cells, before.cells);  // closed before returning
  EXPECT_EQ(platform->kit.open_window_count, 0);
}

TEST_F(ChooseOptionTest, LongPromptWidensTheBox) {
  Ask({kEnter}, 0, "Print Comparison as part of Header ?");
  ASSERT_EQ(waits.size(), 1u);
  // 36 + 4 = 40: columns 29 to 68.
  EXPECT_EQ(CellAt(waits[0], 10, 68).character, 187);
  EXPECT_EQ(CellAt(waits[0], 13, 68).character, 188);
  EXPECT_EQ(Row(waits[0], 11, 31, 66), "Print Comparison as part of Header ?");
  // The words keep columns 31 and 38 however wide the box gets.
  EXPECT_EQ(Row(waits[0], 12, 31, 33), "Yes");
  EXPECT_EQ(Row(waits[0], 12, 38, 39), "No");
}

TEST_F(ChooseOptionTest, WidthIsPromptPlusFourOr25BelowTwenty) {
  const struct {
    std::size_t prompt_length;
    // The width is not monotonic: 15 + 4 = 19 is below 20 and gives 25, while 16 + 4 = 20 is used
    // as it is, so one more character makes the box narrower.
    int width;
  } cases[] = {{0, 25}, {13, 25}, {15, 25}, {16, 20}, {21, 25}, {36, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt_length);
    // Ask appends to waits, so without this the second case would find two screens and fail the
    // size check.
    waits.clear();
    Ask({kEnter}, 0, std::string(c.prompt_length, 'p'));
    ASSERT_EQ(waits.size(), 1u);
    const int right = 29 + c.width - 1;
    EXPECT_EQ(CellAt(waits[0], 10, right).character, 187);
    // 205 is the top edge's character; finding it past the corner would mean that the frame runs
    // on.
    EXPECT_NE(CellAt(waits[0], 10, right + 1).character, 205);
  }
}

TEST_F(ChooseOptionTest, FirstHighlightFollowsTheChoice) {
  const struct {
    // Odd values start on "Yes", including 257, which Esc leaves behind, and -1, whose remainder
    // by 2 is -1 and not 1 in C++.
    int16_t choice;
    bool left;
  } cases[] = {{0, false}, {1, true}, {2, false}, {257, true}, {-1, true}, {-2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    waits.clear();
    Ask({kEnter}, c.choice);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(LeftHighlighted(waits[0]), c.left);
    EXPECT_NE(AttributeAt(waits[0], 12, 31), AttributeAt(waits[0], 12, 38));
  }
}

TEST_F(ChooseOptionTest, HighlightMovesVisibly) {
  // From "No": Left goes to "Yes", Right back to "No", Space toggles to "Yes", and Enter is the
  // fourth wait.
  Ask({kLeft, kRight, kSpace, kEnter}, 0);
  ASSERT_EQ(waits.size(), 4u);
  EXPECT_FALSE(LeftHighlighted(waits[0]));
  EXPECT_TRUE(LeftHighlighted(waits[1]));
  EXPECT_FALSE(LeftHighlighted(waits[2]));
  EXPECT_TRUE(LeftHighlighted(waits[3]));
}

struct AnswerCase {
  const char* name;
  // Sets the first highlight, so each moving case starts on the word that its key has to leave.
  int16_t choice_before;
  std::vector<Key> keys;
  int16_t choice;
  int16_t exit_key;
};

// Names the case in test listings instead of dumping its bytes.
class ChooseOptionKeys : public ::testing::TestWithParam<AnswerCase>,
                         protected testing::KitFixture {};

TEST_P(ChooseOptionKeys, Answer) {
  const AnswerCase& c = GetParam();
  for (Key key : c.keys) console.Press(key);
  int16_t choice = c.choice_before;
  // choice is passed by reference and overwritten: starting from 257, Enter on "Yes" leaves
  // exactly 1.
  const Choice answer = ChooseSharedOption(*platform, Box(kExitPrompt), choice);
  EXPECT_EQ(choice, c.choice);
  // Only Esc ends the question with the Esc key; a word is chosen with the exit key 0.
  EXPECT_EQ(answer == Choice::Esc ? keys::kEsc : 0, c.exit_key);
  // A key that answered too early would leave others in the queue, even if the choice happened to
  // match.
  EXPECT_TRUE(console.Finished()) << "the question was answered before its last key";
}

// Digits 4, 7, 6 and 1 act as Left, Home, Right and End, their places on the numeric keypad.
// AllMovesOnlyMove makes eleven moves from "No", each landing on the other word, so it ends on
// "Yes" and Enter gives 1; a single ignored key would change the path.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChooseOptionKeys,
    ::testing::Values(
        AnswerCase{"UpperY", 0, {CharKey('Y')}, 1, 0},
        AnswerCase{"LowerY", 0, {CharKey('y')}, 1, 0},
        AnswerCase{"UpperN", 1, {CharKey('N')}, 0, 0},
        AnswerCase{"LowerN", 1, {CharKey('n')}, 0, 0}, AnswerCase{"Esc", 1, {kEsc}, 257, 27},
        AnswerCase{"EscAfterMoving", 0, {kLeft, kEsc}, 257, 27},
        AnswerCase{"EnterOnNo", 0, {kEnter}, 0, 0}, AnswerCase{"EnterOnYes", 257, {kEnter}, 1, 0},
        AnswerCase{"LeftArrow", 0, {kLeft, kEnter}, 1, 0},
        AnswerCase{"Home", 0, {kHome, kEnter}, 1, 0},
        AnswerCase{"Digit4", 0, {CharKey('4'), kEnter}, 1, 0},
        AnswerCase{"Digit7", 0, {CharKey('7'), kEnter}, 1, 0},
        AnswerCase{"RightArrow", 1, {kRight, kEnter}, 0, 0},
        AnswerCase{"End", 1, {kEnd, kEnter}, 0, 0},
        AnswerCase{"Digit6", 1, {CharKey('6'), kEnter}, 0, 0},
        AnswerCase{"Digit1", 1, {CharKey('1'), kEnter}, 0, 0},
        AnswerCase{"LeftTwiceStaysLeft", 0, {kLeft, kLeft, kEnter}, 1, 0},
        AnswerCase{"RightTwiceStaysRight", 1, {kRight, kRight, kEnter}, 0, 0},
        AnswerCase{"SpaceToggles", 0, {kSpace, kEnter}, 1, 0},
        AnswerCase{"SpaceTwice", 0, {kSpace, kSpace, kEnter}, 0, 0},
        AnswerCase{"UpToggles", 0, {kUp, kEnter}, 1, 0},
        AnswerCase{"DownToggles", 1, {kDown, kEnter}, 0, 0},
        AnswerCase{"AllMovesOnlyMove",
                   0,
                   {kLeft, kRight, kHome, kEnd, CharKey('4'), CharKey('6'), CharKey('7'),
                    CharKey('1'), kSpace, kUp, kDown, kEnter},
                   1,
                   0},
        AnswerCase{"OtherKeysAreIgnored",
                   0,
                   {CharKey('x'), CharKey('5'), CharKey('\t'), CharKey('\b'), Ext(keys::kScanF1),
                    Ext(keys::kScanPgUp), Ext(keys::kScanDelete), CharKey('\r')},
                   0,
                   0},
        // An extended key with the scan code of a letter is not that letter.
        AnswerCase{"ExtendedCodeOfYIsIgnored", 0, {Ext('Y'), Ext('y'), kEnter}, 0, 0}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel
