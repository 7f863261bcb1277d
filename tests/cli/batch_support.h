#pragma once
// Runs without the screens, as the command line starts them, beside the same loans typed into
// the interactive program on the test back end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "support/session.h"

namespace vantrel::testing {

struct BatchResult {
  int status = 0;
  std::string out;
  std::string err;
};

// The options after the program name, read and run as the command line does.
inline BatchResult RunBatchLine(const std::vector<std::string>& options) {
  std::vector<const char*> argv{"vantrel"};
  for (const std::string& option : options) argv.push_back(option.c_str());
  std::ostringstream out;
  std::ostringstream err;
  BatchResult result;
  const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  EXPECT_NE(line.run, CommandLine::Run::Screens) << "the options ask for the screens";
  result.status =
      line.run == CommandLine::Run::Batch ? RunBatch(line.batch, out, err) : line.exit_status;
  result.out = out.str();
  result.err = err.str();
  return result;
}

// A loan as its options and as the keys a person types into the form for it.
struct LoanCase {
  const char* name;
  std::vector<std::string> options;
  void (*typeForm)(ScriptedConsole&);
};

inline std::vector<std::string> With(std::vector<std::string> options,
                                     const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

// The typical road: 100000 over 360 months at 12%, the offered payment accepted, one principal.
inline const LoanCase kTypicalRoad{
    "TypicalRoad",
    {"--balance", "100000", "--terms", "360", "--apr", "12", "--principals", "1"},
    [](ScriptedConsole& keys) { keys.Type("100000\r360\r12\r\r1\r"); }};

// The same loan paid off faster by 100 a month: Principals left with Down, the amount typed.
inline const LoanCase kMonthlyAmount{
    "MonthlyAmount",
    {"--balance", "100000", "--terms", "360", "--apr", "12", "--monthly-amount", "100"},
    [](ScriptedConsole& keys) { keys.Type("100000\r360\r12\r\r").Down().Type("100\r"); }};

// A payment typed over the offered one, and two principals.
inline const LoanCase kTypedPayment{
    "TypedPayment",
    {"--balance", "100000", "--terms", "360", "--apr", "12", "--payment", "1100", "--principals",
     "2"},
    [](ScriptedConsole& keys) { keys.Type("100000\r360\r12\r1100\r2\r"); }};

inline void PrintTo(const LoanCase& loan, std::ostream* out) {
  *out << loan.name;
}

inline std::string CaseName(const ::testing::TestParamInfo<LoanCase>& info) {
  return info.param.name;
}

}  // namespace vantrel::testing
