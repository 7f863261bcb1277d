/*
 * Loan records with one value left at 0 go through SolveMissingValue, and the checks look at what
 * it writes back into the record, into the outputs and into the fault log. The first test only
 * identifies which field changed, by comparing copies of the record; the others check figures and
 * failures. Outputs persist between calls on one LoanState, so where a state is used again the
 * order of the calls decides the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/fault.h"
#include "loan/loan_test_support.h"
#include "loan/solve_missing_value.h"
#include "support/typical_loan.h"

namespace vantrel {
namespace {

using testing::FaultLog;
using testing::kRate12;
using testing::MakeLoan;

// Compares exactly, without a tolerance, so a change in the last bit of a single counts as a
// change.
bool SameInput(const LoanInput& a, const LoanInput& b) {
  return a.balance == b.balance && a.apr == b.apr && a.monthly_rate == b.monthly_rate &&
         a.payment == b.payment && a.terms == b.terms && a.principals == b.principals &&
         a.monthly_amount == b.monthly_amount;
}

enum class Solved { Nothing, Terms, Apr, Balance };

// Puts one field at a time back to its earlier value. If the records then agree, that field alone
// was changed.
Solved WhatChanged(const LoanInput& before, const LoanInput& after) {
  if (SameInput(before, after)) return Solved::Nothing;
  LoanInput undo = after;
  undo.terms = before.terms;
  if (SameInput(before, undo)) return Solved::Terms;
  // Starts from the result again, so that the term restored above does not hide a change to it.
  undo = after;
  undo.apr = before.apr;
  if (SameInput(before, undo)) return Solved::Apr;
  undo = after;
  undo.balance = before.balance;
  if (SameInput(before, undo)) return Solved::Balance;
  return Solved::Nothing;
}

TEST(SolveMissingValue, SolvesTheOneValueLeftOpen) {
  struct Case {
    std::string name;
    LoanInput loan;
    Solved solved;
  };
  // The limits are exclusive: a balance or payment of 99 and a term of 11 still count as not
  // filled in. The rate case leaves monthly_rate at 0 while apr is 7, so a filled apr does not
  // prevent solving.
  const Case cases[] = {
      {"term", {.balance = 100000, .monthly_rate = kRate12, .payment = 1028.613f}, Solved::Terms},
      {"term with a negative rate",
       {.balance = 100000, .monthly_rate = -kRate12, .payment = 1028.613f},
       Solved::Terms},
      {"rate", {.balance = 100000, .apr = 7, .payment = 1028.613f, .terms = 360}, Solved::Apr},
      {"balance", {.monthly_rate = kRate12, .payment = 1028.613f, .terms = 360}, Solved::Balance},
      {"no term and no rate", {.balance = 100000, .payment = 1028.613f}, Solved::Nothing},
      {"everything known",
       {.balance = 100000, .monthly_rate = kRate12, .payment = 1028.613f, .terms = 360},
       Solved::Nothing},
      {"term, balance at the threshold",
       {.balance = 99, .monthly_rate = kRate12, .payment = 1028.613f},
       Solved::Nothing},
      {"term, payment at the threshold",
       {.balance = 100000, .monthly_rate = kRate12, .payment = 99},
       Solved::Nothing},
      {"rate, term at the threshold",
       {.balance = 100000, .payment = 1028.613f, .terms = 11},
       Solved::Nothing},
      {"balance, a negative rate",
       {.monthly_rate = -kRate12, .payment = 1028.613f, .terms = 360},
       Solved::Nothing},
      {"balance, a balance below the threshold but not 0",
       {.balance = 50, .monthly_rate = kRate12, .payment = 1028.613f, .terms = 360},
       Solved::Nothing},
  };
  for (const Case& c : cases) {
    FaultLog log;
    LoanState loan = MakeLoan(c.loan);
    // A copy, because the call writes its result into loan.input itself.
    const LoanInput before = loan.input;
    SolveMissingValue(loan, log.errors);
    EXPECT_EQ(WhatChanged(before, loan.input), c.solved) << c.name;
    EXPECT_TRUE(log.faults.empty()) << c.name;
    // The form comes back to the top with Up again: the same case, the same result.
    const LoanInput once = loan.input;
    SolveMissingValue(loan, log.errors);
    EXPECT_TRUE(SameInput(once, loan.input)) << c.name;
  }
}

TEST(SolveMissingValue, TheSolvedValues) {
  ErrorHandling errors;
  LoanState term = MakeLoan({.balance = 100000, .monthly_rate = kRate12, .payment = 1028.613f});
  SolveMissingValue(term, errors);
  EXPECT_EQ(term.input.terms, 360);  // 359.998 rounded

  // -ln(1 + 100000 * 0.01 / 1028.613) / ln(0.99) = 67.57
  LoanState negative =
      MakeLoan({.balance = 100000, .monthly_rate = -kRate12, .payment = 1028.613f});
  SolveMissingValue(negative, errors);
  EXPECT_EQ(negative.input.terms, 68);

  LoanState rate = MakeLoan({.balance = 100000, .payment = 1028.613f, .terms = 360});
  SolveMissingValue(rate, errors);
  // Singles near 12 lie about 0.00000095 apart, so the tolerance covers some ten steps.
  EXPECT_NEAR(rate.input.apr, 12, 0.00001);
  EXPECT_EQ(rate.input.monthly_rate, 0.0f);  // follows only from an edit of the rate field

  LoanState balance = MakeLoan({.monthly_rate = kRate12, .payment = 1028.613f, .terms = 360});
  SolveMissingValue(balance, errors);
  // Singles near 100000 are 1/128 apart, so 0.01 admits just the expected value and its direct
  // neighbours.
  EXPECT_NEAR(balance.input.balance, 100000.04f, 0.01f);  // not rounded to cents
  EXPECT_EQ(balance.input.balance, balance.outputs.present_value);
}

TEST(SolveMissingValue, ACountBeyondTheTablesIsRefused) {
  // A payment of 1000 takes 1770 months; the Terms field keeps its 0.
  FaultLog log;
  // The single nearest 0.01 is slightly below it, so the first month's interest falls just short
  // of the 1000 paid. That sliver of principal makes the count finite.
  LoanState loan = MakeLoan({.balance = 100000, .monthly_rate = kRate12, .payment = 1000});
  SolveMissingValue(loan, log.errors);
  EXPECT_EQ(loan.input.terms, 0);
  // A 16-bit term could hold 1770, so the overflow marks the table limit, not the integer range.
  EXPECT_EQ(log.faults, (std::vector<int16_t>{kFaultOverflow}));
  EXPECT_NEAR(loan.outputs.payment_count, 1770.43f, 0.005f);
}

TEST(SolveMissingValue, AFailedCountGivesTheTermOfTheLastCount) {
  FaultLog log;
  // No count solved yet: the output value is 0, and so is the term.
  LoanState loan = MakeLoan({.balance = 100000, .monthly_rate = kRate12, .payment = 999});
  SolveMissingValue(loan, log.errors);
  EXPECT_EQ(loan.input.terms, 0);
  EXPECT_EQ(log.faults, (std::vector<int16_t>{kFaultIllegalFunctionCall}));

  // After a count of 359.998 the same failure gives its rounded term, also in a later cycle.
  loan.input.payment = 1028.613f;
  SolveMissingValue(loan, log.errors);
  // The steps below rely on this count being left in the outputs, so the test stops here if it is
  // missing.
  ASSERT_EQ(loan.input.terms, 360);
  ResetLoanState(loan);
  // Replaces only the input; assigning a whole new state would also discard the earlier count.
  loan.input = MakeLoan({.balance = 100000, .monthly_rate = kRate12, .payment = 999}).input;
  SolveMissingValue(loan, log.errors);
  EXPECT_EQ(loan.input.terms, 360);
  EXPECT_EQ(log.faults,
            (std::vector<int16_t>{kFaultIllegalFunctionCall, kFaultIllegalFunctionCall}));
}

TEST(SolveMissingValue, ARateFaultLeavesItsMark) {
  // Settling is impossible near a monthly rate of 2: the rate keeps its value.
  FaultLog unsettled;
  LoanState loan = MakeLoan({.balance = 100, .apr = 7, .payment = 1000, .terms = 12});
  // SolveRate throws this overflow to its caller; here it ends up in the handler, and the store to
  // apr is skipped.
  SolveMissingValue(loan, unsettled.errors);
  EXPECT_EQ(loan.input.apr, 7.0f);
  EXPECT_EQ(unsettled.faults, (std::vector<int16_t>{kFaultOverflow}));

  // A guess of exactly -1 faults in the first iteration; the rate is that guess times 1200.
  FaultLog first_iteration;
  // Scaling by 128, a power of two, is exact, so balance / payment gives back 144.993149 to the
  // bit and the guess rounds to -1.
  loan = MakeLoan({.balance = 144.993149f * 128, .apr = 7, .payment = 128, .terms = 12});
  SolveMissingValue(loan, first_iteration.errors);
  // Unlike the overflow above, these faults skip steps inside the iteration, which still finishes
  // and returns a rate, so the 7 is overwritten.
  EXPECT_EQ(loan.input.apr, -1200.0f);
  EXPECT_EQ(first_iteration.faults,
            (std::vector<int16_t>{kFaultIllegalFunctionCall, kFaultIllegalFunctionCall}));
}

}  // namespace
}  // namespace vantrel
