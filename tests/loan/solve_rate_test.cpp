#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "core/fault.h"
#include "loan/loan_test_support.h"
#include "loan/solve_rate.h"
#include "support/fault_of.h"

namespace vantrel {
namespace {

using testing::FaultLog;
using testing::LibraryPower;
using testing::MakeLoan;

struct RateRun {
  float apr = 0;
  int iterations = 0;
};

// The Newton iteration on singles, written out with the C library's power, counting iterations.
RateRun ReferenceRate(float balance, float payment, int16_t n) {
  const float e = static_cast<float>(static_cast<long double>(balance) / payment);
  float f = static_cast<float>(1.0L / e - e / LibraryPower(n, 2));
  for (int iteration = 1;; ++iteration) {
    const long double rate = f;
    const float a = static_cast<float>(1 - LibraryPower(1 + rate, -n));
    const float residual = static_cast<float>(rate * e - a);
    const long double slope = a / rate - n * LibraryPower(1 + rate, -n - 1);
    const float step = static_cast<float>(residual / slope);
    f = static_cast<float>(rate - step);
    if (!(std::fabs(static_cast<long double>(step)) - 1e-7L > 0)) {
      return {static_cast<float>(f * 1200.0L), iteration};
    }
  }
}

TEST(SolveRate, ConvergesOnTheRateOfAPayment) {
  struct Case {
    float balance;
    float payment;
    int16_t terms;
    float near_apr;
    float tolerance;
    int iterations;  // 0: not stated
  };
  const Case cases[] = {
      {100000, 1028.613f, 360, 12, 0.00001f, 3},
      // Payment times term below the balance: a negative rate.
      {100000, 200, 360, -2.07f, 0.005f, 0},
      {10000, 888.49f, 12, 12, 0.001f, 0},
  };
  for (const Case& c : cases) {
    FaultLog log;
    LoanState loan = MakeLoan({.balance = c.balance, .payment = c.payment, .terms = c.terms});
    const float apr = SolveRate(loan, log.errors);
    const RateRun reference = ReferenceRate(c.balance, c.payment, c.terms);
    EXPECT_EQ(apr, reference.apr) << c.payment;
    EXPECT_NEAR(apr, c.near_apr, c.tolerance) << c.payment;
    if (c.iterations != 0) {
      EXPECT_EQ(reference.iterations, c.iterations);
    }
    EXPECT_EQ(loan.outputs.rate, apr);
    EXPECT_TRUE(log.faults.empty());
  }
}

TEST(SolveRate, ALoanWithoutInterestHasARateOfZero) {
  for (const auto& [balance, payment, terms] :
       {std::tuple{36000.0f, 100.0f, int16_t{360}}, std::tuple{1200.0f, 100.0f, int16_t{12}}}) {
    FaultLog log;
    LoanState loan = MakeLoan({.balance = balance, .payment = payment, .terms = terms});
    loan.outputs.rate = 5;
    EXPECT_EQ(SolveRate(loan, log.errors), 0.0f);
    EXPECT_EQ(loan.outputs.rate, 0.0f);
    EXPECT_TRUE(log.faults.empty());
  }
}

TEST(SolveRate, AFaultInTheFirstStepLeavesTheStepAtZero) {
  // e = 144.993149 over 12 months: the guess 1/e - e/144 = -0.99999998909 rounds to -1, so
  // 1 + f is 0 and both powers of it take the logarithm of 0. A stays 0, the step D stays 0, f
  // is kept, the stopping test ends the loop at once, and the rate is -1 * 1200.
  const float e = 144.993149f;
  FaultLog log;
  LoanState loan = MakeLoan({.balance = e * 128, .payment = 128, .terms = 12});
  EXPECT_EQ(SolveRate(loan, log.errors), -1200.0f);
  EXPECT_EQ(log.faults,
            (std::vector<int16_t>{kFaultIllegalFunctionCall, kFaultIllegalFunctionCall}));
}

TEST(SolveRate, ARateThatCannotSettleIsAFaultAndKeepsTheOutput) {
  // Near a monthly rate of 2 adjacent singles lie further apart than the tolerance.
  FaultLog log;
  LoanState loan = MakeLoan({.balance = 100, .payment = 1000, .terms = 12});
  loan.outputs.rate = 5;
  EXPECT_EQ(testing::FaultOf([&] { SolveRate(loan, log.errors); }), kFaultOverflow);
  EXPECT_EQ(loan.outputs.rate, 5.0f);
  EXPECT_TRUE(log.faults.empty());
}

}  // namespace
}  // namespace vantrel
