// The command line, read before the screen is touched.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace vantrel {
namespace {

struct Parsed {
  CommandLine line;
  std::string out;
  std::string err;
};

Parsed Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "vantrel");
  std::ostringstream out;
  std::ostringstream err;
  Parsed parsed{ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err),
                "", ""};
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

TEST(CommandLine, WithoutOptionsTheProgramRunsWithTheDefaultFile) {
  const Parsed parsed = Parse({});
  EXPECT_TRUE(parsed.line.run);
  EXPECT_EQ(parsed.line.printer, "vantrel.prn");
  EXPECT_EQ(parsed.out + parsed.err, "");
}

TEST(CommandLine, PrinterNamesAFileADeviceOrASpooler) {
  EXPECT_EQ(Parse({"--printer", "/dev/usb/lp0"}).line.printer, "/dev/usb/lp0");
  EXPECT_EQ(Parse({"--printer", "|lp -d office"}).line.printer, "|lp -d office");
  EXPECT_EQ(Parse({"--printer", "a.prn", "--printer", "b.prn"}).line.printer, "b.prn");
  EXPECT_TRUE(Parse({"--printer", "reports/out.prn"}).line.run);
}

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput) {
  const Parsed parsed = Parse({"--help"});
  EXPECT_FALSE(parsed.line.run);
  EXPECT_EQ(parsed.line.exit_status, 0);
  EXPECT_EQ(parsed.out.rfind("Usage: vantrel [--printer DEST]\n", 0), 0u) << parsed.out;
  EXPECT_NE(parsed.out.find("--printer DEST"), std::string::npos);
  EXPECT_NE(parsed.out.find("vantrel.prn"), std::string::npos);
  EXPECT_NE(parsed.out.find("'|COMMAND'"), std::string::npos);
  EXPECT_EQ(parsed.err, "");
}

TEST(CommandLine, HelpAndVersionAnswerWhateverElseIsGiven) {
  for (const auto& arguments : {std::vector<const char*>{"--colour", "--help"},
                                std::vector<const char*>{"--report", "1", "--version"},
                                std::vector<const char*>{"--printer"}}) {
    const bool asks = arguments.back() == std::string_view("--help") ||
                      arguments.back() == std::string_view("--version");
    std::vector<const char*> argv = arguments;
    argv.insert(argv.begin(), "vantrel");
    EXPECT_EQ(AsksForHelpOrVersion(static_cast<int>(argv.size()), argv.data()), asks);
    if (!asks) continue;
    const Parsed parsed = Parse(arguments);
    EXPECT_FALSE(parsed.line.run);
    EXPECT_EQ(parsed.line.exit_status, 0);
    EXPECT_EQ(parsed.err, "");
    EXPECT_FALSE(parsed.out.empty());
  }
}

TEST(CommandLine, VersionPrintsTheNameAndVersion) {
  const Parsed parsed = Parse({"--version"});
  EXPECT_FALSE(parsed.line.run);
  EXPECT_EQ(parsed.line.exit_status, 0);
  EXPECT_EQ(parsed.out, "vantrel " VANTREL_VERSION "\n");
  EXPECT_EQ(parsed.err, "");
}

struct UsageErrorCase {
  const char* name;
  std::vector<const char*> arguments;
  const char* mentions;
};

void PrintTo(const UsageErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class CommandLineError : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(CommandLineError, IsOneLineOnStandardErrorWithStatus2) {
  const Parsed parsed = Parse(GetParam().arguments);
  EXPECT_FALSE(parsed.line.run);
  EXPECT_EQ(parsed.line.exit_status, 2);
  EXPECT_EQ(parsed.out, "");
  ASSERT_FALSE(parsed.err.empty());
  EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << "one line: " << parsed.err;
  EXPECT_EQ(parsed.err.rfind("vantrel: ", 0), 0u) << parsed.err;
  EXPECT_NE(parsed.err.find(GetParam().mentions), std::string::npos) << parsed.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineError,
    ::testing::Values(UsageErrorCase{"UnknownOption", {"--colour"}, "'--colour'"},
                      UsageErrorCase{"Argument", {"loan.txt"}, "'loan.txt'"},
                      UsageErrorCase{"PrinterWithoutValue", {"--printer"}, "--printer"},
                      UsageErrorCase{"EmptyPrinter", {"--printer", ""}, "--printer"},
                      UsageErrorCase{"SpoolerWithoutCommand", {"--printer", "|"}, "command"},
                      UsageErrorCase{"UnknownAfterAValidOne", {"--printer", "x", "-h"}, "'-h'"}),
    [](const ::testing::TestParamInfo<UsageErrorCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace vantrel
