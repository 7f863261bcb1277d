// The manual page lists every option as the option table has it, and the usage texts fit the
// terminal they are read on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/manual_options.h"
#include "cli/usage_text.h"

namespace vantrel {
namespace {

// Builds the option list in memory and compares it with the manual page on disk, tries the
// replacement on a small made-up page, and measures the lines of both usage texts.
std::string FileText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ManualPage, ListsTheOptionsOfTheTable) {
  const std::string page = FileText(VANTREL_MANUAL_PAGE);
  // A file that cannot be opened reads as an empty text, so a wrong path stops here and not as a
  // missing marker.
  ASSERT_FALSE(page.empty()) << VANTREL_MANUAL_PAGE;
  const std::optional<std::string> written = WithOptionList(page, ManualOptionList());
  ASSERT_TRUE(written) << "the markers of the list are missing from " << VANTREL_MANUAL_PAGE;
  // The page is up to date when putting the list in again changes nothing.
  EXPECT_EQ(*written, page) << "the list differs from the table: cmake --build BUILD --target "
                               "manual-options writes it again";
}

TEST(ManualPage, TheListIsReplacedBetweenItsMarkersAlone) {
  const std::string page = "before\n" + std::string(kManualListBegin) + "\nold\n" +
                           std::string(kManualListEnd) + "\nafter\n";
  EXPECT_EQ(WithOptionList(page, "new\n"), "before\n" + std::string(kManualListBegin) + "\nnew\n" +
                                               std::string(kManualListEnd) + "\nafter\n");
  // Without markers the result is an empty optional, not the page unchanged.
  EXPECT_FALSE(WithOptionList("no markers\n", "new\n"));
}

TEST(UsageText, EveryLineFitsAnEightyColumnTerminal) {
  for (const Command command : {Command::Vantrel, Command::Plan}) {
    std::istringstream lines(UsageText(command));
    // size() counts bytes, so a character outside ASCII would count more than once.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  }
}

}  // namespace
}  // namespace vantrel
