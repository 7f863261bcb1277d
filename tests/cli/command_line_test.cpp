// The command line, read before the screen is touched.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command_line.h"
#include "support/named_case.h"

namespace vantrel {
namespace {

using testing::PrintTo;

// Runs ParseCommandLine on short argument lists and checks both the Request it returns and the
// text it writes to its two streams. Parse puts the program name in front, captures the streams
// and bundles them with the request in a Parsed. Tests that expect the screens then read
// Printer(), and tests that expect an end read Status(). Wrong command lines form a table run
// through one parameterized test. The test of a failing output calls the parser directly, because
// Parse supplies string streams of its own.
struct Parsed {
  Request request;
  std::string out;
  std::string err;
  // The status of a request to end, -1 for any other.
  int Status() const {
    // get_if gives a null pointer when the request holds another alternative, so a test that
    // expects an end sees -1 and fails on a comparison instead of an exception.
    const auto* done = std::get_if<ExitRequest>(&request);
    return done != nullptr ? ExitCode(done->status) : -1;
  }
  // std::get throws when the request is not for the screens, so a command line that was refused
  // fails the test here.
  std::string Printer() const { return std::get<ScreensRequest>(request).printer; }
};

// The list is taken by value because the program name is inserted at its front. The pointers are
// not copied texts, so what they point to must last through the call; string literals do.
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
  EXPECT_EQ(parsed.Printer(), "vantrel.prn");
  EXPECT_EQ(parsed.out + parsed.err, "");
}

TEST(CommandLine, PrinterNamesAFileADeviceOrASpooler) {
  EXPECT_EQ(Parse({"--printer", "/dev/usb/lp0"}).Printer(), "/dev/usb/lp0");
  EXPECT_EQ(Parse({"--printer", "|lp -d office"}).Printer(), "|lp -d office");
  EXPECT_EQ(Parse({"--printer=|lp"}).Printer(), "|lp");
  // After "=" the rest is the value even when it begins with "--"; as an argument of its own, such
  // a text would be taken for an option.
  EXPECT_EQ(Parse({"--printer=--odd name"}).Printer(), "--odd name");
  // A value of its own may begin with one '-'; a name shortened to what only it begins with.
  EXPECT_EQ(Parse({"--printer", "-"}).Printer(), "-");
  // "--prin" would still fit both --principals and --printer; the "t" leaves only --printer.
  EXPECT_EQ(Parse({"--print", "reports/out.prn"}).Printer(), "reports/out.prn");
  // "--" ends the options.
  EXPECT_EQ(Parse({"--printer=x", "--"}).Printer(), "x");
}

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput) {
  const Parsed parsed = Parse({"--help"});
  EXPECT_EQ(parsed.Status(), 0);
  // With a start of 0, rfind can match only at the very beginning, so 0 means the text is a
  // prefix.
  EXPECT_EQ(parsed.out.rfind("Usage: vantrel [--printer DEST]\n", 0), 0u) << parsed.out;
  EXPECT_NE(parsed.out.find("--printer DEST"), std::string::npos);
  EXPECT_NE(parsed.out.find("vantrel.prn"), std::string::npos);
  EXPECT_NE(parsed.out.find("'|COMMAND'"), std::string::npos);
  EXPECT_EQ(parsed.err, "");
}

TEST(CommandLine, HelpAndVersionAnswerWhateverElseIsGiven) {
  // Each list holds something that is an error by itself: an unknown option, a report without a
  // loan, and a second --printer. In the last list --help also stands where that printer's value
  // would be.
  for (const auto& arguments :
       {std::vector<const char*>{"--colour", "--help"},
        std::vector<const char*>{"--report", "1", "--version"},
        std::vector<const char*>{"--printer", "a", "--printer", "--help"}}) {
    const Parsed parsed = Parse(arguments);
    EXPECT_EQ(parsed.Status(), 0);
    EXPECT_EQ(parsed.err, "");
    EXPECT_FALSE(parsed.out.empty());
  }
}

// A stream whose every write fails, as standard output does on a full disk.
class FullDevice : public std::streambuf {
 protected:
  // The buffer sets up no put area, so a single character comes here, and eof tells the stream
  // that the write failed.
  int_type overflow(int_type) override { return traits_type::eof(); }
  // Longer texts come here; taking 0 of the bytes asked for makes the stream record a failure.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLine, HelpAndVersionThatCannotBeWrittenFail) {
  for (const char* option : {"--help", "--version"}) {
    const char* argv[] = {"vantrel", option};
    FullDevice device;
    std::ostream out(&device);
    std::ostringstream err;
    const Request request = ParseCommandLine(2, argv, out, err);
    ASSERT_TRUE(std::holds_alternative<ExitRequest>(request));
    EXPECT_EQ(std::get<ExitRequest>(request).status, ExitStatus::Failed) << option;
    // Adding 2 skips the dashes, so for "--help" the expected line begins "vantrel: help could not
    // be written".
    EXPECT_EQ(err.str(), std::string("vantrel: ") + (option + 2) +
                             " could not be written to standard output\n");
  }
}

TEST(CommandLine, VersionPrintsTheNameAndVersion) {
  const Parsed parsed = Parse({"--version"});
  EXPECT_EQ(parsed.Status(), 0);
  // The macro must be a string literal, since it is joined to its neighbours at compile time.
  EXPECT_EQ(parsed.out, "vantrel " VANTREL_VERSION "\n");
  EXPECT_EQ(parsed.err, "");
}

struct UsageErrorCase {
  const char* name;
  std::vector<const char*> arguments;
  // A piece the message must contain, not the whole message.
  const char* mentions;
};

class CommandLineError : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(CommandLineError, IsOneLineOnStandardErrorWithStatus2) {
  const Parsed parsed = Parse(GetParam().arguments);
  EXPECT_EQ(parsed.Status(), 2);
  EXPECT_EQ(parsed.out, "");
  // This has to stop the test first: for an empty text, find gives npos and size() - 1 wraps to
  // the same value, so the next check would pass.
  ASSERT_FALSE(parsed.err.empty());
  // The first newline is also the last character, which rules out a second line. An argument's own
  // newline therefore has to be shown escaped.
  EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << "one line: " << parsed.err;
  EXPECT_EQ(parsed.err.rfind("vantrel: ", 0), 0u) << parsed.err;
  EXPECT_NE(parsed.err.find(GetParam().mentions), std::string::npos) << parsed.err;
}

// Each case's name becomes part of the test's name, so names must be unique and hold only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineError,
    ::testing::Values(
        UsageErrorCase{"UnknownOption", {"--colour"}, "'--colour'"},
        UsageErrorCase{"Argument", {"loan.txt"}, "'loan.txt'"},
        UsageErrorCase{"PrinterWithoutValue", {"--printer"}, "--printer"},
        UsageErrorCase{"EmptyPrinter", {"--printer", ""}, "--printer"},
        UsageErrorCase{"SpoolerWithoutCommand", {"--printer", "|"}, "command"},
        UsageErrorCase{"UnknownAfterAValidOne", {"--printer", "x", "-h"}, "'-h'"},
        UsageErrorCase{"PrinterTwice",
                       {"--printer", "a.prn", "--printer", "b.prn"},
                       "--printer is given twice"},
        UsageErrorCase{"PrinterTwiceInBothForms",
                       {"--printer=a.prn", "--printer", "b.prn"},
                       "--printer is given twice"},
        UsageErrorCase{"EmptyPrinterAfterTheSign", {"--printer="}, "destination"},
        UsageErrorCase{"AmbiguousAbbreviation",
                       {"--p", "x"},
                       "'--p' could be any of --payment, --principals, --printer"},
        UsageErrorCase{"AmbiguousWithAValue",
                       {"--c=1"},
                       "'--c=1' could be any of --csv, --columns, --comparison"},
        UsageErrorCase{"AnArgumentAfterTheEndOfTheOptions",
                       {"--printer", "x", "--", "--csv"},
                       "unknown argument '--csv'"},
        UsageErrorCase{"LettersAreNamedByTheFirst", {"-xv"}, "unknown argument '-x'"},
        UsageErrorCase{"AFlagGivenAValue", {"--csv=1"}, "--csv takes no value"},
        UsageErrorCase{
            "AShortenedFlagGivenAValue", {"--compar=yes"}, "--comparison takes no value"},
        UsageErrorCase{"AnOptionAsAValue", {"--printer", "--csv"}, "--printer needs a value"},
        // The raw byte would act on the terminal that shows the message.
        UsageErrorCase{"ControlCharactersAreShownEscaped",
                       {"--bad\x1b[2J\n"},
                       "unknown argument '--bad\\x1b[2J\\n'"},
        UsageErrorCase{
            "BytesThatAreNotUtf8AreShownEscaped", {"caf\xE9"}, "unknown argument 'caf\\xe9'"}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel
