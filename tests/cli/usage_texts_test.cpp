// The usage texts and the manual page's list, written from the option table: the rows laid out
// as people read them on an 80-column terminal, and the page holding the table's list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/manual_options.h"
#include "cli/usage_text.h"

namespace vantrel {
namespace {

std::string FileText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ManualPage, ListsTheOptionsOfTheTable) {
  const std::string page = FileText(VANTREL_MANUAL_PAGE);
  ASSERT_FALSE(page.empty()) << VANTREL_MANUAL_PAGE;
  const std::optional<std::string> written = WithOptionList(page, ManualOptionList());
  ASSERT_TRUE(written) << "the markers of the list are missing from " << VANTREL_MANUAL_PAGE;
  EXPECT_EQ(*written, page) << "the list differs from the table: cmake --build BUILD --target "
                               "manual-options writes it again";
}

TEST(ManualPage, TheListIsReplacedBetweenItsMarkersAlone) {
  const std::string page = "before\n" + std::string(kManualListBegin) + "\nold\n" +
                           std::string(kManualListEnd) + "\nafter\n";
  EXPECT_EQ(WithOptionList(page, "new\n"), "before\n" + std::string(kManualListBegin) + "\nnew\n" +
                                               std::string(kManualListEnd) + "\nafter\n");
  EXPECT_FALSE(WithOptionList("no markers\n", "new\n"));
}

// A row's help starts at the section's column, or two blanks after a longer option, or below
// options too long to share its line; options that share a help stand on one line.
TEST(UsageText, RowsAndTheLoansSynopsisAreLaidOutFromTheTable) {
  const std::string plan = UsageText(Command::Plan);
  for (const char* row : {
           "\n  --period P           monthly (the default), biweekly or weekly\n",
           "\n  --interest-rounding R  a period's interest to the cent: nearest (half up,\n"
           "                       the default), down or up\n",
           "\n  --tax AMOUNT/y|m, --insurance AMOUNT/y|m, --hoa AMOUNT/y|m\n"
           "                       escrow, spread over the payments of a year\n",
           "\n  --jobs N, --first-line K  as with --loans\n",
           "\n  --annual             and one row a year\n",
       }) {
    EXPECT_NE(plan.find(row), std::string::npos) << row;
  }
  const std::string vantrel = UsageText(Command::Vantrel);
  for (const char* row : {
           "\n  --help          show this help and exit\n",
           "\n  --first-line K  number the input's lines from K, its header; a piece of a\n"
           "                  larger book",
           "\nLOAN:  --balance TEXT --terms TEXT --apr TEXT [--payment TEXT]\n"
           "       [--principals TEXT] [--monthly-amount TEXT]\n",
       }) {
    EXPECT_NE(vantrel.find(row), std::string::npos) << row;
  }
  // Only the options of the usage's own command: no row of the other's.
  EXPECT_EQ(vantrel.find("--amount"), std::string::npos);
  EXPECT_EQ(plan.find("--balance"), std::string::npos);
}

TEST(UsageText, EveryLineFitsAnEightyColumnTerminal) {
  for (const Command command : {Command::Vantrel, Command::Plan, Command::Afford}) {
    std::istringstream lines(UsageText(command));
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  }
}

}  // namespace
}  // namespace vantrel
