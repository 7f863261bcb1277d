#pragma once
// Runs without the screens, as the command line starts them, beside the same loans typed into
// the interactive program on the test back end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "loan_runs/batch_run.h"
#include "support/named_case.h"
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
  result.status = line.run == CommandLine::Run::Batch ? ExitCode(RunBatch(line.batch, out, err))
                                                      : ExitCode(line.exit_status);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// A loan as its options and as the keys a person types into the form for it.
struct LoanCase {
  const char* name;
  std::vector<std::string> options;
  void (*type_form)(ScriptedConsole&);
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

// A command line that fails: one line on standard error, nothing on standard output.
struct ErrorCase {
  const char* name;
  std::vector<std::string> options;
  int status;
  std::string message;  // the whole line on standard error, without "vantrel: " and the line end
};

inline std::vector<ErrorCase> With(std::vector<ErrorCase> cases,
                                   const std::vector<ErrorCase>& more) {
  cases.insert(cases.end(), more.begin(), more.end());
  return cases;
}

// Loans that the form, the schedules or the figures refuse, with status 1.
inline const std::vector<ErrorCase> kRefusedLoans = {
    // Both conversions of the rate text fault with a type mismatch, as in the form.
    {"AprWithPercentAfterDecimals",
     {"--balance", "100000", "--terms", "360", "--apr", "7.5%", "--csv"},
     ExitCode(ExitStatus::Failed),
     "data error in APR%: misplaced type mark in \"7.5%\" (fault 13)"},
    // The form refuses it without a word and asks for Terms again.
    {"TermsAbove360",
     {"--balance", "100000", "--terms", "400", "--apr", "12", "--summary"},
     ExitCode(ExitStatus::Failed),
     "Terms \"400\" is refused: more than 360 months"},
    // 3e38 at 1000000% a year: the payment the form computes lies beyond the singles.
    {"OfferedPaymentBeyondSingles",
     {"--balance", "3e38", "--terms", "360", "--apr", "1000000", "--summary"},
     ExitCode(ExitStatus::Failed),
     "data error in Payment as the form offers it: overflow (fault 6)"},
    // Three characters fill the Terms field; the form would read "036" as 36 months.
    {"TermsLongerThanItsField",
     {"--balance", "100000", "--terms", "0360", "--apr", "12", "--report", "5"},
     ExitCode(ExitStatus::Failed),
     "Terms \"0360\" does not fit its field"},
    // Storing the rounded amount overflows the single range inside the cents rounding.
    {"BalanceBeyondSingles",
     {"--balance", "1e39", "--terms", "12", "--apr", "12", "--csv"},
     ExitCode(ExitStatus::Failed),
     "data error in Balance: overflow in \"1e39\" (fault 6)"},
    // A rate of 100% a month and no payment doubles the balance each month: 1e38, 2e38, then
    // 4e38 in month 2 lies beyond the singles. Terms 11 keeps the form from computing a payment.
    {"ScheduleOverflow",
     {"--balance", "1e38", "--terms", "11", "--apr", "1200", "--payment", "0", "--csv"},
     ExitCode(ExitStatus::Failed),
     "data error in the schedules of this loan: overflow (fault 6)"},
    // One month at 100% with a payment of 2e38 that pays just the interest: the schedules hold
    // 2e38 of interest and a balance of 2e38, and the total paid, 4e38, lies beyond the singles
    // when the totals windows show it.
    {"FigureBeyondSingles",
     {"--balance", "2e38", "--terms", "1", "--apr", "1200", "--payment", "2e38", "--csv"},
     ExitCode(ExitStatus::Failed),
     "a figure of this loan cannot be shown or printed: overflow (fault 6)"},
};

// Options that give a loan in another form than the plain one.
struct SameLoanCase {
  const char* name;
  std::vector<std::string> options;
  std::vector<std::string> same_as;  // options the form takes the same way
};

inline const std::vector<std::string> kTypical = {"--balance", "100000", "--terms",      "360",
                                                  "--apr",     "12",     "--principals", "1"};

inline const SameLoanCase kSameLoans[] = {
    {"EverySignForm",
     {"--balance=100000", "--terms=360", "--apr=12", "--principals=1", "--summary"},
     With(kTypical, {"--summary"})},
    {"BothFormsMixed",
     {"--balance=100000", "--terms", "360", "--apr=12", "--principals", "1", "--report=4"},
     With(kTypical, {"--report", "4"})},
    // An empty text is a field left as it was offered: empty, so 0.
    {"AnEmptyBalance",
     {"--balance=", "--terms", "360", "--apr", "12", "--summary"},
     {"--balance", "0", "--terms", "360", "--apr", "12", "--summary"}},
    // Typing nothing into Payment accepts the payment the form offers.
    {"AnEmptyPayment", With(kTypical, {"--payment=", "--summary"}), With(kTypical, {"--summary"})},
};

}  // namespace vantrel::testing
