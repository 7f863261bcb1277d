// `vantrel afford`'s command line: its texts as given, --json and --help, and every wrong
// command line as one line with status 2 and the way to its help.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/command_line.h"

namespace vantrel {
namespace {

struct Parsed {
  Request request;
  std::string out;
  std::string err;
};

// Puts the program's name and the command ahead of the given arguments, so a test lists only what
// follows `vantrel afford`. The count passed is taken after the insertion: {"--income"} arrives as
// 3 arguments.
Parsed Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), {"vantrel", "afford"});
  std::ostringstream out;
  std::ostringstream err;
  Parsed parsed{ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err),
                "", ""};
  // The parser writes to both streams during the call above, so their texts are copied only once
  // it has returned.
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

// A value after "=" and one in the next argument are recorded alike, and a shortened name under
// its full one: "--deb" "600/m" becomes "--debts=600/m". --json sets the flag and adds no text.
TEST(AffordCommandLineTest, TheTextsWhereTheyWereGiven) {
  const Parsed parsed = Parse({"--income=120000/y", "--deb", "600/m", "--rate", "6.5", "--term",
                               "30y", "--down", "10%", "--json"});
  ASSERT_TRUE(std::holds_alternative<AffordRequest>(parsed.request)) << parsed.err;
  const AffordRequest& request = std::get<AffordRequest>(parsed.request);
  EXPECT_TRUE(request.json);
  std::vector<std::string> given;
  for (const plan::AffordText& text : request.texts) given.push_back(text.where + "=" + text.text);
  // The vectors compare in order, so the texts must also stand as they did on the command line.
  EXPECT_EQ(given, (std::vector<std::string>{"--income=120000/y", "--debts=600/m", "--rate=6.5",
                                             "--term=30y", "--down=10%"}));
}

TEST(AffordCommandLineTest, HelpIsItsOwnUsage) {
  // Help is given although an option comes before it and the household is incomplete.
  const Parsed parsed = Parse({"--rate", "6", "--help"});
  ASSERT_TRUE(std::holds_alternative<ExitRequest>(parsed.request));
  EXPECT_EQ(std::get<ExitRequest>(parsed.request).status, ExitStatus::Done);
  EXPECT_TRUE(parsed.out.starts_with("Usage: vantrel afford HOUSEHOLD LOAN [COSTS] [--json]\n"))
      << parsed.out;
  EXPECT_NE(parsed.out.find("\n  --income AMOUNT/y|m     the household's income"),
            std::string::npos);
  EXPECT_EQ(parsed.out.find("--amount"), std::string::npos);
}

TEST(AffordCommandLineTest, RefusedWithOneLine) {
  // Each text leaves out the pointer to the help, which the loop appends to every case.
  const struct {
    std::vector<const char*> arguments;
    std::string err;
  } cases[] = {
      {{"--in", "1"}, "vantrel: '--in' could be any of --income, --insurance"},
      {{"--rate", "6", "--rate", "7"}, "vantrel: --rate is given twice"},
      {{"--rate", "6", "home"}, "vantrel: unknown argument 'home'"},
      {{"--amount", "300000"}, "vantrel: unknown argument '--amount'"},
      {{"--json=yes"}, "vantrel: --json takes no value"},
      {{"--income"}, "vantrel: --income needs a value"},
  };
  for (const auto& c : cases) {
    const Parsed parsed = Parse(c.arguments);
    // A wrong alternative ends the test here, before std::get could throw; the expected text says
    // which case it was.
    ASSERT_TRUE(std::holds_alternative<ExitRequest>(parsed.request)) << c.err;
    EXPECT_EQ(std::get<ExitRequest>(parsed.request).status, ExitStatus::Usage);
    EXPECT_EQ(parsed.err, c.err + " (try 'vantrel afford --help')\n");
  }
}

}  // namespace
}  // namespace vantrel
