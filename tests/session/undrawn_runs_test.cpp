// The runs without the screens compute each loan from its texts, without the form, the viewer
// or the totals windows. Whatever the loan, every output must be the one the drawn screens give
// when the loan is typed into them, byte for byte, with the same status and the same error line:
// for the generated loans of the agreement test and for loans typed the way the random key
// sessions type them.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "agreement/generated_loans.h"
#include "cli/command_line.h"
#include "loan_runs/batch_run.h"
#include "random_typing.h"
#include "support/keyed_run.h"

namespace vantrel {
namespace {

using testing::Dice;
using testing::RandomNumberText;

// Drawn: typed into the screens (support/keyed_run.h); Undrawn: computed from the texts.
enum class Drawing { Undrawn, Drawn };

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
  bool operator==(const Outcome&) const = default;
};

Outcome Run(const std::vector<std::string>& options, Drawing drawing) {
  std::vector<const char*> argv{"vantrel"};
  for (const std::string& option : options) argv.push_back(option.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const Request request = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  Outcome outcome;
  const auto* batch = std::get_if<BatchRequest>(&request);
  if (batch == nullptr) {
    outcome.status = ExitCode(std::get<ExitRequest>(request).status);
  } else {
    outcome.status = ExitCode(drawing == Drawing::Drawn ? testing::RunKeyedBatch(*batch, out, err)
                                                        : RunBatch(*batch, out, err));
  }
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

// Every output of a loan, both ways: the five reports, report 1 with the comparison, the
// summary (whose figures are also a loan book's row), the CSV and the page. Returns how many
// of them differ; the first is reported in full.
int DifferingOutputs(const std::vector<std::string>& loan, const std::string& name) {
  const std::vector<std::vector<std::string>> outputs = {
      {"--report", "1"}, {"--report", "2"}, {"--report", "3"},
      {"--report", "4"}, {"--report", "5"}, {"--report", "1", "--comparison"},
      {"--summary"},     {"--csv"},         {"--html"}};
  int differing = 0;
  for (std::vector<std::string> options : outputs) {
    const std::string output = options.front() + (options.size() > 1 ? options[1] : "");
    options.insert(options.end(), loan.begin(), loan.end());
    const Outcome drawn = Run(options, Drawing::Drawn);
    const Outcome undrawn = Run(options, Drawing::Undrawn);
    if (drawn == undrawn) continue;
    if (differing++ == 0) {
      EXPECT_EQ(drawn.status, undrawn.status) << name << ' ' << output;
      EXPECT_EQ(drawn.err, undrawn.err) << name << ' ' << output;
      EXPECT_EQ(drawn.out, undrawn.out) << name << ' ' << output;
    }
  }
  return differing;
}

TEST(UndrawnRuns, GiveTheDrawnOutputsWhereTheFormTheSchedulesOrTheWindowsFault) {
  const std::vector<std::vector<std::string>> loans = {
      // The total paid, 4e38, faults only as the totals windows show it.
      {"--balance=2e38", "--terms=1", "--apr=1200", "--payment=2e38"},
      // 32768 principals a payment: the right window's mode line faults.
      {"--balance=100000", "--terms=360", "--apr=12", "--principals=32767"},
      // The balance doubles beyond the singles in month 2.
      {"--balance=1e38", "--terms=11", "--apr=1200", "--payment=0"},
      // The offered payment lies beyond the singles.
      {"--balance=3e38", "--terms=360", "--apr=1000000"},
      // Refused: more months than the tables hold, and more characters than the field.
      {"--balance=100000", "--terms=400", "--apr=12"},
      {"--balance=100000", "--terms=0360", "--apr=12"},
      // A type mismatch in the form.
      {"--balance=100000", "--terms=360", "--apr=7.5%"},
  };
  for (const std::vector<std::string>& loan : loans) {
    EXPECT_EQ(DifferingOutputs(loan, loan.front() + " " + loan[1]), 0);
  }
}

TEST(UndrawnRuns, GiveTheDrawnOutputsForTheGeneratedLoans) {
  // The agreement test's loans (its default seed), over the whole range of each field.
  int differing = 0;
  for (uint64_t index = 0; index < 2000; ++index) {
    differing +=
        DifferingOutputs(testing::GeneratedLoan(15, index), "loan " + std::to_string(index));
  }
  EXPECT_EQ(differing, 0);
}

// A loan as the random sessions type one: each field as their whole loans type it, or now and
// then any number as they type them anywhere, signs, exponents and type marks included.
std::vector<std::string> SessionLoan(Dice& dice) {
  const auto either = [&dice](std::string text) {
    return dice.Percent(25) ? RandomNumberText(dice) : text;
  };
  const std::vector<int> terms{12, 13, 15, 24, 60, 120, 180, 240, 300, 359, 360};
  const int term = dice.Percent(80) ? dice.From(terms) : 1 + dice.Below(400);
  std::vector<std::string> loan{
      "--balance=" + either(std::to_string(100 + dice.Below(900000))),
      "--terms=" + either(std::to_string(term)),
      "--apr=" + either(std::to_string(1 + dice.Below(20)) +
                        (dice.Percent(30) ? "." + std::to_string(dice.Below(1000)) : ""))};
  if (dice.Percent(30)) loan.push_back("--payment=" + RandomNumberText(dice));
  loan.push_back("--principals=" + either(std::to_string(dice.Below(5))));
  if (dice.Percent(30))
    loan.push_back("--monthly-amount=" + either(std::to_string(dice.Below(2000))));
  return loan;
}

TEST(UndrawnRuns, GiveTheDrawnOutputsForTheRandomSessionsLoans) {
  int differing = 0;
  for (uint64_t seed = 1; seed <= 1000; ++seed) {
    Dice dice(seed);
    differing += DifferingOutputs(SessionLoan(dice), "seed " + std::to_string(seed));
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vantrel
