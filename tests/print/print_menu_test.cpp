// The print menu: its window, its keys, and the comparison question of report 1 with the
// choice it shares with the exit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_fixture.h"
#include "shell/start_up.h"
#include "support/colours.h"

namespace vantrel {
namespace {

using testing::AttributeAt;
using testing::PrintSession;
using testing::Row;

class PrintMenu : public ::testing::Test {
 protected:
  PrintMenu() : print_(testing::TypicalLoan()) {
    print_.session.console.on_wait = [this](const TextScreen& screen, std::chrono::milliseconds) {
      waits_.push_back(screen);
    };
  }
  testing::Session& session() { return print_.session; }

  PrintSession print_;
  std::vector<TextScreen> waits_;  // the screen at every key wait
};

TEST_F(PrintMenu, DrawsItsWindowOverTheTable) {
  print_.Menu("");
  ASSERT_EQ(waits_.size(), 1u);
  const TextScreen& menu = waits_[0];
  // Rows 8 to 15, columns 28 to 52, double frame.
  EXPECT_EQ(CellAt(menu, 8, 28).character, 201);
  EXPECT_EQ(CellAt(menu, 8, 52).character, 187);
  EXPECT_EQ(CellAt(menu, 15, 28).character, 200);
  EXPECT_EQ(CellAt(menu, 15, 52).character, 188);
  // "Print Menu" (10) from 28 + 12.5 - 5 = 35.5, a tie going to 36.
  EXPECT_EQ(Row(menu, 8, 35, 46), "\xCDPrint Menu\xCD");
  EXPECT_EQ(Row(menu, 15, 29, 51), std::string(23, '\xCD')) << "the empty bottom caption";
  EXPECT_EQ(Row(menu, 9, 29, 51), "  1)  Amortization 1   ");
  EXPECT_EQ(Row(menu, 10, 29, 51), "  2)  Amortization 2   ");
  EXPECT_EQ(Row(menu, 11, 29, 51), "  3)  With Payment     ");
  EXPECT_EQ(Row(menu, 12, 29, 51), "  4)  Both 1 & 2       ");
  EXPECT_EQ(Row(menu, 13, 29, 51), "  5)  Header Only      ");
  EXPECT_EQ(Row(menu, 14, 29, 51), " *** Esc,  To Exit *** ");
  for (int row = 8; row <= 15; ++row) {
    for (int column = 28; column <= 52; ++column) {
      const bool hint = row == 14 && column >= 30 && column <= 50;
      EXPECT_EQ(AttributeAt(menu, row, column),
                hint ? testing::kGreenOnBlue : testing::kWhiteOnBlue)
          << row << "," << column;
    }
  }
  // Esc returns with the menu window still open, for the exit question to close.
  EXPECT_EQ(print_.program().platform.kit.open_window_count, 1);
  EXPECT_TRUE(session().printer.bytes.empty());
  EXPECT_EQ(session().printer.jobs, 0);
}

TEST_F(PrintMenu, IgnoresEveryOtherKey) {
  session().console.Type("x06\r 9").Press(ExtendedKey(keys::kScanF1));
  session().console.Press(ExtendedKey(48)).Press(ExtendedKey(54));
  print_.Menu("");
  EXPECT_TRUE(session().printer.writes.empty());
  ASSERT_EQ(waits_.size(), 10u);  // nine ignored keys and the Esc
  for (const TextScreen& screen : waits_) EXPECT_EQ(screen.cells, waits_[0].cells);
}

TEST_F(PrintMenu, AnExtendedKeyCountsByItsScanCode) {
  session().console.Press(ExtendedKey(53)).Press(ExtendedKey(27));
  Program& p = print_.program();
  OpenPrintMenu(p.platform, p.errors, p.loan, p.print, p.shell.exit_choice);  // ends on 27
  EXPECT_EQ(print_.Lines().size(), 12u) << "scan code 53 prints the header alone";
  EXPECT_EQ(session().printer.jobs, 1);
  EXPECT_TRUE(session().console.Finished());
}

TEST_F(PrintMenu, Key5PrintsTheHeaderAndTheMenuShowsAgainUnchanged) {
  print_.Menu("5");
  EXPECT_EQ(print_.Lines().size(), 12u);
  ASSERT_EQ(waits_.size(), 2u);
  EXPECT_EQ(waits_[1].cells, waits_[0].cells);
}

// Which word of the yes/no box on rows 10 to 13 is highlighted: "Yes  " at column 31, "No   " at
// column 38; the highlight is 0x1F, the box 0x0C.
std::string Highlighted(const TextScreen& screen) {
  const bool yes = AttributeAt(screen, 12, 31) == 0x1F;
  const bool no = AttributeAt(screen, 12, 38) == 0x1F;
  if (yes == no) return "unclear";
  return yes ? "Yes" : "No";
}

std::vector<const TextScreen*> Questions(const std::vector<TextScreen>& waits,
                                         const std::string& prompt) {
  std::vector<const TextScreen*> found;
  for (const TextScreen& screen : waits) {
    if (Row(screen, 11, 31, 30 + static_cast<int>(prompt.size())) == prompt)
      found.push_back(&screen);
  }
  return found;
}

const std::string kComparison = "Print Comparison as part of Header ?";

// Whatever a spooler or a device wrote to the terminal meanwhile, the menu is drawn whole again
// after each report, before its next key.
TEST_F(PrintMenu, EveryReportAsksForTheWholeScreenAgain) {
  std::vector<int> repaints_at_wait;
  session().console.on_wait = [&](const TextScreen&, std::chrono::milliseconds) {
    repaints_at_wait.push_back(session().console.repaints);
  };
  print_.Menu("5x2");  // x is no report key
  EXPECT_EQ(repaints_at_wait, (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(PrintMenu, TheComparisonQuestionSitsOverTheMenu) {
  print_.Menu("1n");
  const std::vector<const TextScreen*> questions = Questions(waits_, kComparison);
  ASSERT_EQ(questions.size(), 1u);
  const TextScreen& box = *questions[0];
  // Rows 10 to 13, columns 29 to 68: the prompt's 36 characters and 4 more.
  EXPECT_EQ(CellAt(box, 10, 29).character, 201);
  EXPECT_EQ(CellAt(box, 13, 68).character, 188);
  EXPECT_EQ(Row(box, 12, 31, 35), "Yes  ");
  EXPECT_EQ(Row(box, 12, 38, 42), "No   ");
  EXPECT_EQ(AttributeAt(box, 11, 31), 0x0C);
  // The box is closed before the report prints: the menu shows again as it was.
  EXPECT_EQ(waits_.back().cells, waits_.front().cells);
}

TEST_F(PrintMenu, TheQuestionStartsWhereTheLastAnswerLeftTheChoice) {
  // Start: No. After Yes: Yes. After No: No. After Esc (257, odd): Yes.
  print_.Menu(
      "1y1n1\x1b"
      "1y");
  const std::vector<const TextScreen*> questions = Questions(waits_, kComparison);
  ASSERT_EQ(questions.size(), 4u);
  EXPECT_EQ(Highlighted(*questions[0]), "No");
  EXPECT_EQ(Highlighted(*questions[1]), "Yes");
  EXPECT_EQ(Highlighted(*questions[2]), "No");
  EXPECT_EQ(Highlighted(*questions[3]), "Yes");
  EXPECT_EQ(print_.program().shell.exit_choice, 1);
  EXPECT_EQ(session().printer.jobs, 4);
}

// The comparison question and "Exit to DOS ?" share one choice value in both directions.
TEST_F(PrintMenu, TheChoiceCarriesAcrossTheExitQuestion) {
  Program& program = print_.program();
  print_.Menu("1y");  // offers No; Yes: 1
  session().console.Type("n");
  EXPECT_FALSE(ConfirmExit(program));  // offers Yes; No: 0
  print_.Menu("1n");                   // offers No although the last comparison was Yes; No: 0
  session().console.Esc();
  EXPECT_FALSE(ConfirmExit(program));  // offers No; Esc: 257
  print_.Menu("1n");                   // offers Yes

  const std::vector<const TextScreen*> comparison = Questions(waits_, kComparison);
  const std::vector<const TextScreen*> exit = Questions(waits_, "Exit to DOS ?");
  ASSERT_EQ(comparison.size(), 3u);
  ASSERT_EQ(exit.size(), 2u);
  EXPECT_EQ(Highlighted(*comparison[0]), "No");
  EXPECT_EQ(Highlighted(*exit[0]), "Yes");
  EXPECT_EQ(Highlighted(*comparison[1]), "No");
  EXPECT_EQ(Highlighted(*exit[1]), "No");
  EXPECT_EQ(Highlighted(*comparison[2]), "Yes");
  EXPECT_EQ(program.shell.exit_choice, 0);
}

}  // namespace
}  // namespace vantrel
