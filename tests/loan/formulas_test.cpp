#include "loan/formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "core/fault.h"
#include "loan/checked_math.h"
#include "loan/loan_test_support.h"
#include "support/cents.h"
#include "support/typical_loan.h"

namespace vantrel {
namespace {

using testing::Cents;
using testing::FaultLog;
using testing::kRate12;
using testing::MakeLoan;

TEST(MonthlyRate, TwelvePercentGivesTheSingleNearestAHundredth) {
  EXPECT_EQ(MonthlyRateFor(12), 0.00999999977648258209228515625f);
  EXPECT_EQ(MonthlyRateFor(0), 0.0f);
}

TEST(ComputePayment, ThirtyYearsAtTwelvePercent) {
  LoanState loan = MakeLoan({.balance = 100000, .monthly_rate = kRate12, .terms = 360});
  ErrorHandling errors;
  ComputePayment(loan, errors);
  EXPECT_EQ(loan.input.payment, 1028.612548828125f);
}

TEST(ComputePayment, DividesByOneLessThePowerBeforeMultiplyingByTheRate) {
  // The same formula through the C library's power, in the order q = B / (1 - g), q * rate.
  ErrorHandling errors;
  for (int16_t terms : std::initializer_list<int16_t>{12, 60, 180, 359}) {
    LoanState loan = MakeLoan({.balance = 123456.78f, .monthly_rate = 0.0075f, .terms = terms});
    ComputePayment(loan, errors);
    const long double rate = loan.input.monthly_rate;
    const long double g = testing::LibraryPower(1 + rate, -terms);
    const long double q = loan.input.balance / (1 - g);
    EXPECT_EQ(loan.input.payment, static_cast<float>(q * rate)) << terms;
  }
}

TEST(ComputePayment, RoundsEachStepOfThePowerOnce) {
  // 494793 over 86 months at 10.212 %, worked out with 100-digit decimal arithmetic, each step
  // rounded once to 64 bits: t = -86 log2(1 + rate), 2^f - 1 for its fraction f, then 1 - g,
  // the balance divided by it, times the rate. 2^f - 1 lies 0.016 ulp from a midpoint; with
  // the coprocessor's f2xm1, one ulp off there, the payment was the single below, 8136.67822.
  EXPECT_EQ(MonthlyRateFor(10.212f), 0x1.16db0ep-7f);
  LoanState loan = MakeLoan({.balance = 494793, .monthly_rate = 0x1.16db0ep-7f, .terms = 86});
  ErrorHandling errors;
  ComputePayment(loan, errors);
  EXPECT_EQ(loan.input.payment, 8136.6787109375f);
}

TEST(ComputePayment, LeavesThePaymentBelowItsThresholds) {
  struct Case {
    float balance;
    int16_t terms;
    float rate;
    bool applies;
  };
  const Case cases[] = {
      {99, 360, kRate12, false},      {99.01f, 360, kRate12, true}, {100000, 11, kRate12, false},
      {100000, 12, kRate12, true},    {100000, 360, 0, false},      {100000, 360, -kRate12, false},
      {-100000, 360, kRate12, false},
  };
  ErrorHandling errors;
  for (const Case& c : cases) {
    LoanState loan =
        MakeLoan({.balance = c.balance, .monthly_rate = c.rate, .payment = 555, .terms = c.terms});
    ComputePayment(loan, errors);
    EXPECT_EQ(loan.input.payment != 555, c.applies) << c.balance << " " << c.terms << " " << c.rate;
  }
}

TEST(ComputePayment, AFaultLeavesThePaymentUnchanged) {
  // A balance near the single limit over twelve months: the payment lies beyond the range.
  LoanState loan = MakeLoan({.balance = 3e38f, .monthly_rate = 2, .payment = 555, .terms = 12});
  FaultLog log;
  ComputePayment(loan, log.errors);
  EXPECT_EQ(loan.input.payment, 555);
  EXPECT_EQ(log.faults, (std::vector<int16_t>{kFaultOverflow}));
}

TEST(RoundToCents, RoundsHalfCentsAwayFromZeroThroughTheCentStep) {
  struct Case {
    std::string_view text;
    long long cents;
  };
  // The cent step lies below 0.01, so quotients come out a relative 2.2e-9 large: half cents of
  // either sign round away from zero, and 50000.0049 (quotient 5000000.49 + 0.011) rounds up.
  const Case cases[] = {
      {"1234.565", 123457},
      {"0.125", 13},
      {"2.675", 268},
      {"50000.0049", 5000001},
      {"-1.005", -101},
      {"12.344", 1234},
      {"-12.344", -1234},
      {"100000", 10000000},
      {"0", 0},
      {"abc", 0},
  };
  ErrorHandling errors;
  LoanState loan;
  for (const Case& c : cases) {
    const float amount = RoundToCents(loan, errors, CentsField::Balance, c.text);
    EXPECT_EQ(amount, Cents(c.cents)) << c.text;
    const double dollars = static_cast<double>(c.cents) / 100.0;
    EXPECT_NEAR(amount, dollars, 1e-6 * std::abs(dollars)) << c.text;
  }
}

TEST(RoundToCents, AFailedRoundingHandsBackTheFieldsLastResult) {
  LoanState loan;
  FaultLog log;
  EXPECT_EQ(RoundToCents(loan, log.errors, CentsField::Balance, "12.5"), 12.5f);
  EXPECT_EQ(RoundToCents(loan, log.errors, CentsField::Apr, "7.125"), Cents(713));
  // Beyond the single range, and a misplaced type mark: each keeps its field's older amount.
  EXPECT_EQ(RoundToCents(loan, log.errors, CentsField::Balance, "1e39"), 12.5f);
  EXPECT_EQ(RoundToCents(loan, log.errors, CentsField::Apr, "7.5%"), Cents(713));
  // A field that never rounded anything hands back 0.
  EXPECT_EQ(RoundToCents(loan, log.errors, CentsField::MonthlyAmount, "1e39"), 0.0f);
  EXPECT_EQ(log.faults, (std::vector<int16_t>{kFaultOverflow, kFaultTypeMismatch, kFaultOverflow}));
  // The output values outlive the cycle's reset.
  ResetLoanState(loan);
  EXPECT_EQ(RoundToCents(loan, log.errors, CentsField::Balance, "1e39"), 12.5f);
}

TEST(SolvePaymentCount, ThirtyYearsAtTwelvePercent) {
  ErrorHandling errors;
  LoanState loan = MakeLoan({.balance = 100000, .monthly_rate = kRate12, .payment = 1028.613f});
  const float count = SolvePaymentCount(loan, errors);
  EXPECT_GT(count, 359.998f);
  EXPECT_LT(count, 359.999f);
  EXPECT_EQ(loan.outputs.payment_count, count);
}

TEST(SolvePaymentCount, APaymentOfAThousandTakesSeventeenHundredSeventyMonths) {
  // The rate lies a little below 0.01, so the month's interest stays just under the payment:
  // -ln(1 - 0.0099999997765) / ln(1.0099999997765) = 1770.43.
  ErrorHandling errors;
  LoanState loan = MakeLoan({.balance = 100000, .monthly_rate = kRate12, .payment = 1000});
  EXPECT_NEAR(SolvePaymentCount(loan, errors), 1770.43f, 0.005f);
}

TEST(SolvePaymentCount, AFailedCountHandsBackTheLastOne) {
  FaultLog log;
  LoanState loan = MakeLoan({.balance = 100000, .monthly_rate = kRate12, .payment = 999});
  // Below one month's interest of almost 1000: the logarithm of a negative number.
  EXPECT_EQ(SolvePaymentCount(loan, log.errors), 0.0f);
  loan.input.payment = 1028.613f;
  const float count = SolvePaymentCount(loan, log.errors);
  loan.input.payment = 999;
  EXPECT_EQ(SolvePaymentCount(loan, log.errors), count);
  // A rate so small that 1 + rate is 1 while rate * Balance / Payment is still 0.01: the division
  // by ln(1 + rate) divides by zero.
  loan.input = MakeLoan({.balance = 1e30f, .monthly_rate = 1e-30f, .payment = 100}).input;
  EXPECT_EQ(SolvePaymentCount(loan, log.errors), count);
  EXPECT_EQ(log.faults, (std::vector<int16_t>{kFaultIllegalFunctionCall, kFaultIllegalFunctionCall,
                                              kFaultDivisionByZero}));
}

TEST(SolvePresentValue, IsThePaymentsWorthAtTheRate) {
  ErrorHandling errors;
  LoanState loan = MakeLoan({.monthly_rate = kRate12, .payment = 1028.613f, .terms = 360});
  const float value = SolvePresentValue(loan, errors);
  // (1 - g) * Payment / rate through the C library's power.
  const long double g = testing::LibraryPower(1 + static_cast<long double>(kRate12), -360);
  EXPECT_EQ(value, static_cast<float>((1 - g) * 1028.613f / kRate12));
  EXPECT_NEAR(value, 100000.04f, 0.01f);  // a hair above the loan that 1028.6125 pays off
  EXPECT_EQ(loan.outputs.present_value, value);
}

TEST(SolvePresentValue, AFailedValueHandsBackTheLastOne) {
  FaultLog log;
  LoanState loan = MakeLoan({.monthly_rate = kRate12, .payment = 1028.613f, .terms = 360});
  const float value = SolvePresentValue(loan, log.errors);
  loan.input.payment = 3e38f;  // the value lies beyond the single range
  EXPECT_EQ(SolvePresentValue(loan, log.errors), value);
  EXPECT_EQ(log.faults, (std::vector<int16_t>{kFaultOverflow}));
}

}  // namespace
}  // namespace vantrel
