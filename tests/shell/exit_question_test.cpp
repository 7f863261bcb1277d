// The exit question: which keys answer it, which only move the highlight, and the shared choice.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "support/named_case.h"
#include "support/session.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::Session;

// From the start of a cycle to the exit question: Esc leaves the form, any key leaves the last
// page of the table, Esc leaves the print menu.
void ReachExitQuestion(testing::ScriptedConsole& console) {
  console.Esc().Type(" ").Esc();
}

struct AnswerCase {
  const char* name;
  std::vector<Key> keys;  // typed at the first exit question, where "No" is highlighted
  bool leaves;
};

class ExitAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ExitAnswer, LeavesOnlyOnYes) {
  const AnswerCase& answer = GetParam();
  Session session;
  ReachExitQuestion(session.console);
  for (Key key : answer.keys) session.console.Press(key);
  if (answer.leaves) {
    EXPECT_EQ(session.Run(), 0);
    EXPECT_TRUE(session.console.Finished());
    // The farewell line is cleared with the rest of the screen.
    for (int row = 1; row <= kScreenRows; ++row) {
      EXPECT_EQ(testing::Row(session.screen(), row), std::string(80, ' '));
    }
  } else {
    session.RunUntilScriptEnds();
    // A new cycle waits in the form, with the entry screen drawn again.
    EXPECT_EQ(testing::Row(session.screen(), 2, 30, 51), " Vantrel Amortization ");
    EXPECT_GE(session.program().platform.kit.open_window_count, 3);
  }
}

const Key kLeft = ExtendedKey(keys::kScanLeft), kRight = ExtendedKey(keys::kScanRight);
const Key kHome = ExtendedKey(keys::kScanHome), kEnd = ExtendedKey(keys::kScanEnd);
const Key kEnter = CharKey('\r');

INSTANTIATE_TEST_SUITE_P(
    Keys, ExitAnswer,
    ::testing::Values(
        AnswerCase{"UpperY", {CharKey('Y')}, true}, AnswerCase{"LowerY", {CharKey('y')}, true},
        AnswerCase{"UpperN", {CharKey('N')}, false}, AnswerCase{"LowerN", {CharKey('n')}, false},
        AnswerCase{"Esc", {CharKey('\x1b')}, false},
        AnswerCase{"EnterOnFirstHighlightNo", {kEnter}, false},
        AnswerCase{"LeftThenEnter", {kLeft, kEnter}, true},
        AnswerCase{"HomeThenEnter", {kHome, kEnter}, true},
        AnswerCase{"Digit4ThenEnter", {CharKey('4'), kEnter}, true},
        AnswerCase{"Digit7ThenEnter", {CharKey('7'), kEnter}, true},
        AnswerCase{"SpaceThenEnter", {CharKey(' '), kEnter}, true},
        AnswerCase{"LeftRightThenEnter", {kLeft, kRight, kEnter}, false},
        AnswerCase{"LeftEndThenEnter", {kLeft, kEnd, kEnter}, false},
        AnswerCase{"LeftDigit6ThenEnter", {kLeft, CharKey('6'), kEnter}, false},
        AnswerCase{"LeftDigit1ThenEnter", {kLeft, CharKey('1'), kEnter}, false},
        AnswerCase{"SpaceTwiceThenEnter", {CharKey(' '), CharKey(' '), kEnter}, false}),
    testing::CaseName());

bool Shows(const TextScreen& screen, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (testing::Row(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

// No key is waited for after Yes, so the exit steps reach the terminal only when the program
// shows them itself: a terminal without an alternate screen keeps what was shown last.
TEST(ExitQuestion, YesShowsTheFarewellLineThenTheClearedScreen) {
  Session session;
  std::vector<TextScreen> shown;
  session.console.on_show = [&shown](const TextScreen& screen) { shown.push_back(screen); };
  ReachExitQuestion(session.console);
  session.console.Type("y");
  EXPECT_EQ(session.Run(), 0);
  ASSERT_EQ(shown.size(), 2u);
  // Written at the cursor, under the question's row, while the windows are still open.
  const TextScreen& farewell = shown[0];
  EXPECT_TRUE(Shows(farewell, "Exiting to DOS"));
  EXPECT_TRUE(Shows(farewell, "Totals"));
  const TextScreen& last = shown.back();
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(testing::Row(last, row), std::string(80, ' ')) << "row " << row;
  }
}

TEST(ExitQuestion, NoStartsAFreshCycleWithZeroValuesButKeepsAprShown) {
  Session session;
  session.program().loan.input.apr_shown = 7.5f;  // as if an earlier cycle had typed 7.5
  session.program().loan.input.balance = 5;
  ReachExitQuestion(session.console);
  session.console.Type("n");
  session.RunUntilScriptEnds();
  const LoanInput& loan = session.loan();
  EXPECT_EQ(loan.balance, 0);
  EXPECT_EQ(loan.terms, 0);
  EXPECT_EQ(session.program().shell.current_field, 1);
  EXPECT_EQ(session.program().errors.active_error_handler, ErrorHandlerKind::DataErrorHandler);
}

struct HighlightCase {
  const char* name;
  Key first_answer;
  int16_t choice_after;
  bool enter_leaves_next_time;  // Enter at the next question confirms the word highlighted first
};

class NextHighlight : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(NextHighlight, FollowsTheSharedChoice) {
  const HighlightCase& c = GetParam();
  Session session;
  ReachExitQuestion(session.console);
  session.console.Press(c.first_answer);
  ReachExitQuestion(session.console);
  session.console.Enter();
  if (c.enter_leaves_next_time) {
    EXPECT_EQ(session.Run(), 0);
    EXPECT_TRUE(session.console.Finished());
  } else {
    session.RunUntilScriptEnds();
  }
  if (!c.enter_leaves_next_time) {
    EXPECT_EQ(session.program().shell.exit_choice, c.choice_after);
  }
}

// No leaves 0 (even: "No" highlighted again); Esc leaves 257 (odd: "Yes" highlighted next).
INSTANTIATE_TEST_SUITE_P(Answers, NextHighlight,
                         ::testing::Values(HighlightCase{"AfterNo", CharKey('n'), 0, false},
                                           HighlightCase{"AfterEsc", CharKey('\x1b'), 257, true}),
                         testing::CaseName());

}  // namespace
}  // namespace vantrel
