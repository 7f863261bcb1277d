#include "loan/schedules.h"
#include "loan/summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/fault.h"
#include "loan/formulas.h"
#include "loan/loan_test_support.h"
#include "support/reference_schedules.h"
#include "support/typical_loan.h"

namespace vantrel {
namespace {

using testing::FaultLog;
using testing::kRate12;
using testing::MakeLoan;

// A loan at 12 percent with the payment the form would offer.
LoanState LoanAt12(float balance, int16_t terms, int16_t principals, float monthly_amount = 0) {
  LoanState loan = MakeLoan({.balance = balance,
                             .monthly_rate = kRate12,
                             .monthly_amount = monthly_amount,
                             .terms = terms,
                             .principals = principals});
  ErrorHandling errors;
  ComputePayment(loan, errors);
  return loan;
}

void ExpectRowZeroUntouched(const LoanState& loan) {
  for (const AmortizationSchedule* s : {&loan.schedule1, &loan.schedule2}) {
    EXPECT_EQ(s->month_interest[0], 0.0f);
    EXPECT_EQ(s->month_principal[0], 0.0f);
    EXPECT_EQ(s->month_balance[0], 0.0f);
  }
}

TEST(Schedule1, RunsEveryMonthOfTheTerm) {
  LoanState loan = LoanAt12(100000, 360, 1);
  const reference::Schedule expected = reference::Amortize(loan.input).first;
  ErrorHandling errors;
  ComputeSchedules(loan, errors);
  for (int i = 1; i <= 360; ++i) {
    EXPECT_EQ(loan.schedule1.month_interest[i], expected.interest[i]) << i;
    EXPECT_EQ(loan.schedule1.month_principal[i], expected.principal[i]) << i;
    EXPECT_EQ(loan.schedule1.month_balance[i], expected.balance[i]) << i;
  }
  EXPECT_EQ(loan.schedule1.interest_total, expected.interest_total);
  EXPECT_EQ(loan.schedule1.principal_total, expected.principal_total);
  EXPECT_EQ(loan.schedule1_end, 361);
  EXPECT_EQ(Payments1(loan), 360);
  // The balance left over folds back in: the principal paid is the loan up to rounding.
  EXPECT_NEAR(PrincipalPaid1(loan), 100000, 0.5);
  ExpectRowZeroUntouched(loan);
}

TEST(PrincipalsMode, GroupsTheMonthsOfSchedule1) {
  for (int16_t principals : std::initializer_list<int16_t>{1, 2, 5}) {
    LoanState loan = LoanAt12(100000, 360, principals);
    ErrorHandling errors;
    ComputeSchedules(loan, errors);
    const AmortizationSchedule& s1 = loan.schedule1;
    const AmortizationSchedule& s2 = loan.schedule2;
    const int group = principals + 1;
    for (int m = 1; m * group <= 360 && m <= loan.schedule2_length; ++m) {
      // Only the first month of each payment charges interest; its prepaid months add principal.
      EXPECT_EQ(s2.month_interest[m], s1.month_interest[(m - 1) * group + 1]) << principals << m;
      EXPECT_EQ(s2.month_balance[m], s1.month_balance[m * group]) << principals << " " << m;
      long double principal = s1.month_principal[(m - 1) * group + 1];
      for (int k = 2; k <= group; ++k) {
        principal = static_cast<float>(principal + s1.month_principal[(m - 1) * group + k]);
      }
      EXPECT_EQ(s2.month_principal[m], static_cast<float>(principal)) << principals << m;
    }
    // One principal halves the term; from two upward the divisor is the count itself.
    EXPECT_EQ(loan.principals_payment_bound, principals == 1 ? 180 : 360 / principals)
        << principals;
    if (principals == 1) {
      EXPECT_EQ(loan.schedule2_length, 180);  // 180 payments of two months each
    } else {
      // The bound 360 / principals exceeds the payments needed; the payoff ends the loop.
      EXPECT_TRUE(loan.paid_off_flag);
      EXPECT_EQ(loan.schedule2_length, loan.schedule2_end);
      EXPECT_GE(loan.schedule2_length * group, 360);
      EXPECT_LE((loan.schedule2_length - 1) * group, 360);
    }
    EXPECT_NEAR(PrincipalPaid2(loan), 100000, 0.5) << principals;
    EXPECT_GT(InterestSaved(loan), 0) << principals;
  }
}

TEST(PrincipalsMode, WithoutPrincipalsRepeatsSchedule1UntilAPrincipalExceedsTheBalance) {
  for (int16_t terms : std::initializer_list<int16_t>{12, 60, 360}) {
    LoanState loan = LoanAt12(10000, terms, 0);
    const reference::Schedule expected = reference::Amortize(loan.input).first;
    ErrorHandling errors;
    ComputeSchedules(loan, errors);
    // The balance before month i of Amortization 1.
    auto before = [&](int i) { return i == 1 ? loan.input.balance : expected.balance[i - 1]; };
    int exceeding = 0;
    for (int i = 1; i <= terms && exceeding == 0; ++i) {
      if (expected.principal[i] > before(i)) exceeding = i;
    }
    const int length = exceeding == 0 ? terms : exceeding;
    EXPECT_EQ(loan.schedule2_length, length) << terms;
    EXPECT_EQ(loan.paid_off_flag, exceeding != 0) << terms;
    for (int m = 1; m <= length; ++m) {
      EXPECT_EQ(loan.schedule2.month_balance[m], loan.schedule1.month_balance[m]) << terms << m;
    }
    if (length == terms) {
      EXPECT_EQ(InterestSaved(loan), 0.0f) << terms;
    }
  }
}

TEST(PrincipalsMode, APayoffEndsThePaymentAfterOneMorePrepaidMonthAtMost) {
  // 1000 a month pays off 10000 at 12 percent in the 11th month. Schedule1 runs on past the
  // payoff with the same recurrence, so it holds the balance after every month that Schedule2
  // may reach. The payoff month k sets PaidOffFlag; as an ordinary month (the first of its
  // payment) it still lets one prepaid month follow, as a prepaid month it ends the payment.
  bool seen_ordinary = false;
  bool seen_prepaid = false;
  for (int16_t principals : std::initializer_list<int16_t>{1, 2, 3, 4}) {
    LoanState loan = MakeLoan({.balance = 10000,
                               .monthly_rate = kRate12,
                               .payment = 1000,
                               .terms = 360,
                               .principals = principals});
    ErrorHandling errors;
    ComputeSchedules(loan, errors);
    const AmortizationSchedule& s1 = loan.schedule1;
    // The balance before month i; row 0 of the tables stays 0.
    auto before = [&](int i) { return i == 1 ? loan.input.balance : s1.month_balance[i - 1]; };
    int k = 1;
    while (k < kMaxMonths && !(s1.month_principal[k] > before(k))) ++k;
    const int group = principals + 1;
    const bool ordinary = (k - 1) % group == 0;
    (ordinary ? seen_ordinary : seen_prepaid) = true;
    const int last_month = ordinary ? k + 1 : k;
    const int payment = (k - 1) / group + 1;
    EXPECT_TRUE(loan.paid_off_flag) << principals;
    EXPECT_EQ(loan.schedule2_length, payment) << principals;
    EXPECT_EQ(loan.schedule2_end, payment) << principals;
    EXPECT_EQ(loan.schedule2.month_balance[payment], s1.month_balance[last_month]) << principals;
    // The final, negative balance folds back in: the loan, and what settled it.
    EXPECT_NEAR(PrincipalPaid2(loan), 10000, 0.02) << principals;
    const int first_month = (payment - 1) * group + 1;
    EXPECT_NEAR(LastPayment(loan), before(first_month) + s1.month_interest[first_month], 0.01)
        << principals;
  }
  EXPECT_TRUE(seen_ordinary && seen_prepaid);
}

TEST(PrincipalsMode, OnePrincipalOverShortTerms) {
  struct Case {
    int16_t terms;
    int16_t bound;  // terms / 2, ties to even
    int16_t flag;   // -1: either, as the rounding of the last month falls
  };
  // 12 months are 6 full payments; 13 months leave the 13th unpaid when the bound of 6 runs out;
  // 15 months end in the 8th payment, whose prepaid 16th month finds nothing left.
  const Case cases[] = {{12, 6, -1}, {13, 6, 0}, {15, 8, 1}};
  for (const Case& c : cases) {
    LoanState loan = LoanAt12(10000, c.terms, 1);
    ErrorHandling errors;
    ComputeSchedules(loan, errors);
    const AmortizationSchedule& s1 = loan.schedule1;
    const AmortizationSchedule& s2 = loan.schedule2;
    EXPECT_EQ(loan.principals_payment_bound, c.bound) << c.terms;
    EXPECT_EQ(loan.schedule2_length, c.bound) << c.terms;
    if (c.flag >= 0) {
      EXPECT_EQ(loan.paid_off_flag, c.flag == 1) << c.terms;
    }
    EXPECT_NEAR(PrincipalPaid2(loan), 10000, 0.02) << c.terms;
    if (c.terms == 12) {
      EXPECT_EQ(s2.month_balance[6], s1.month_balance[12]);
    }
    if (c.terms == 13) {
      EXPECT_EQ(loan.schedule2_end, 7);
      // The sixth balance is the 13th month's principal, still owed, and the last payment
      // includes it.
      EXPECT_EQ(s2.month_balance[6], s1.month_balance[12]);
      EXPECT_NEAR(s2.month_balance[6], s1.month_principal[13], 0.01);
      // Payment 6 is months 11 and 12: interest of month 11 and both principals, 2P - I12.
      EXPECT_NEAR(LastPayment(loan),
                  2 * loan.input.payment - s1.month_interest[12] + s1.month_balance[12], 0.01);
    }
    if (c.terms == 15) {
      EXPECT_EQ(loan.schedule2_end, 8);
      EXPECT_LT(s2.month_balance[8], 0);
      // The amount that settled the loan: the 14th balance and the 15th month's interest.
      EXPECT_NEAR(LastPayment(loan), s1.month_balance[14] + s1.month_interest[15], 0.01);
    }
  }
}

TEST(MonthlyAmountMode, PaysOffEarlyWithTheUncappedPrincipalInTheLastRow) {
  LoanState loan = LoanAt12(10000, 12, 0, 100);
  const float regular = loan.input.payment;
  ErrorHandling errors;
  ComputeSchedules(loan, errors);
  const AmortizationSchedule& s2 = loan.schedule2;
  EXPECT_EQ(loan.input.payment, static_cast<float>(static_cast<long double>(regular) + 100));
  EXPECT_EQ(loan.schedule2_length, 11);
  EXPECT_EQ(loan.schedule2_end, 11);
  EXPECT_EQ(s2.month_balance[11], 0.0f);
  EXPECT_GT(s2.month_balance[10], 0.0f);
  // The row shows the whole payment less interest, more than the balance it settled.
  EXPECT_EQ(
      s2.month_principal[11],
      static_cast<float>(static_cast<long double>(loan.input.payment) - s2.month_interest[11]));
  EXPECT_GT(s2.month_principal[11], s2.month_balance[10]);
  EXPECT_EQ(LastPayment(loan), loan.input.payment);
  EXPECT_EQ(RegularPayment(loan), regular);
  EXPECT_EQ(Payments2(loan), 11);
  // The totals take the capped principal: it sums to the loan.
  EXPECT_NEAR(PrincipalPaid2(loan), 10000, 0.02);
  EXPECT_GT(InterestSaved(loan), 0);
  ExpectRowZeroUntouched(loan);
}

TEST(MonthlyAmountMode, ABalanceThatNeverReachesZeroLeavesNoLength) {
  // 500 + 100 a month cannot pay 10000 at 12 percent within 12 months.
  LoanState loan = MakeLoan({.balance = 10000,
                             .monthly_rate = kRate12,
                             .payment = 500,
                             .monthly_amount = 100,
                             .terms = 12});
  ErrorHandling errors;
  ComputeSchedules(loan, errors);
  EXPECT_EQ(loan.input.payment, 600.0f);
  EXPECT_EQ(loan.schedule2_length, 0);
  EXPECT_EQ(loan.schedule2_end, 13);
  EXPECT_GT(loan.schedule2.month_balance[12], 0);
  EXPECT_EQ(Payments2(loan), 0);
  EXPECT_EQ(LastPayment(loan), 0.0f);
  EXPECT_EQ(PrincipalPaid2(loan), loan.schedule2.principal_total);
  EXPECT_EQ(RegularPayment(loan), 500.0f);
}

TEST(ComputeSchedules, ATermOfZeroComputesNoMonth) {
  for (float monthly_amount : {0.0f, 100.0f}) {
    LoanState loan = MakeLoan({.balance = 10000,
                               .monthly_rate = kRate12,
                               .payment = 500,
                               .monthly_amount = monthly_amount,
                               .principals = 1});
    ErrorHandling errors;
    ComputeSchedules(loan, errors);
    EXPECT_EQ(loan.schedule1_end, 1);
    EXPECT_EQ(loan.schedule2_end, 1);
    EXPECT_EQ(loan.schedule2_length, 0);
    const float figures[] = {InterestPaid1(loan), PrincipalPaid1(loan), TotalPaid1(loan),
                             InterestPaid2(loan), PrincipalPaid2(loan), TotalPaid2(loan),
                             InterestSaved(loan), LastPayment(loan)};
    for (float figure : figures) EXPECT_EQ(figure, 0.0f) << monthly_amount;
    EXPECT_EQ(Payments1(loan), 0);
    EXPECT_EQ(Payments2(loan), 0);
    // The monthly amount went into the payment and comes out again.
    EXPECT_EQ(RegularPayment(loan), 500.0f) << monthly_amount;
  }
}

TEST(ComputeSchedules, ANegativeMonthlyAmountRunsPrincipalsMode) {
  LoanState loan = LoanAt12(10000, 12, 0, -50);
  const float payment = loan.input.payment;
  ErrorHandling errors;
  ComputeSchedules(loan, errors);
  EXPECT_EQ(loan.input.payment, payment);
  EXPECT_EQ(loan.principals_payment_bound, 12);
  EXPECT_EQ(loan.schedule2.month_balance[6], loan.schedule1.month_balance[6]);
  EXPECT_EQ(RegularPayment(loan), static_cast<float>(static_cast<long double>(payment) + 50));
  EXPECT_GT(RegularPayment(loan), loan.input.payment);
}

TEST(ComputeSchedules, CountsOutsideTheTablesNeverIndexOutsideThem) {
  struct Case {
    std::string name;
    int16_t terms;
    int16_t principals;
    float monthly_amount;
    int16_t bound;
    int16_t schedule1_end;
    int16_t schedule2_length;
    std::vector<int16_t> faults;
  };
  const Case cases[] = {
      // A negative divisor makes a negative bound: no payment at all.
      {"negative principals", 360, -1, 0, -360, 361, 0, {}},
      {"negative principals, short", 12, -5, 0, -2, 13, 0, {}},
      {"negative term", -12, 0, 0, -12, 1, 0, {}},
      {"negative term, monthly amount", -12, 0, 100, -12, 1, 0, {}},
      // Two negatives make a positive bound: 360 ordinary payments with nothing prepaid.
      {"negative term and principals", -360, -1, 0, 360, 1, 360, {}},
      // 32768 does not fit a 16-bit integer: the bound keeps its 0.
      {"bound beyond 16 bits", -32768, -1, 0, 0, 1, 0, {kFaultOverflow}},
      // Terms above 360 never come from the form; the loops stop at the last table row.
      {"term beyond the tables", 32767, 0, 0, 32767, 361, 360, {}},
      {"term beyond the tables, one principal", 32767, 1, 0, 16384, 361, 360, {}},
      {"term beyond the tables, monthly amount", 400, 0, 1, 400, 361, 0, {}},
  };
  for (const Case& c : cases) {
    // No payment amortizes the loan in time, so every loop runs as far as it may.
    LoanState loan = MakeLoan({.balance = 1000000,
                               .monthly_rate = kRate12,
                               .payment = 100,
                               .monthly_amount = c.monthly_amount,
                               .terms = c.terms,
                               .principals = c.principals});
    FaultLog log;
    ComputeSchedules(loan, log.errors);
    EXPECT_EQ(loan.principals_payment_bound, c.bound) << c.name;
    EXPECT_EQ(loan.schedule1_end, c.schedule1_end) << c.name;
    EXPECT_EQ(loan.schedule2_length, c.schedule2_length) << c.name;
    EXPECT_GE(loan.schedule2_end, 1) << c.name;
    EXPECT_LE(loan.schedule2_end, 361) << c.name;
    EXPECT_EQ(log.faults, c.faults) << c.name;
    EXPECT_EQ(Payments2(loan), c.schedule2_length) << c.name;
    ExpectRowZeroUntouched(loan);
  }
}

TEST(ComputeSchedules, AnOverflowSkipsOnlyTheFailingStore) {
  // A balance of 2^127 at a monthly rate of 1 with no payment: each month's interest is 2^127 and
  // its principal -2^127, so the balance would double to 2^128, beyond the single range. Month 1
  // fails only at the balance; from month 2 the interest total (2^128), the principal total
  // (-2^128) and the balance fail, 1 + 3 * 11 = 34 faults in each schedule.
  const float huge = 0x1p127f;
  LoanState loan = MakeLoan({.balance = huge, .monthly_rate = 1, .payment = 0, .terms = 12});
  FaultLog log;
  ComputeSchedules(loan, log.errors);
  EXPECT_EQ(log.faults, std::vector<int16_t>(68, kFaultOverflow));
  for (const AmortizationSchedule* s : {&loan.schedule1, &loan.schedule2}) {
    for (int i = 1; i <= 12; ++i) {
      EXPECT_EQ(s->month_interest[i], huge) << i;
      EXPECT_EQ(s->month_principal[i], -huge) << i;
      EXPECT_EQ(s->month_balance[i], huge) << i;
    }
    EXPECT_EQ(s->interest_total, huge);
    EXPECT_EQ(s->principal_total, -huge);
  }
  EXPECT_EQ(loan.schedule2_length, 12);
  EXPECT_EQ(PrincipalPaid1(loan), 0.0f);
  EXPECT_EQ(LastPayment(loan), huge);
}

TEST(ComputeSchedules, AnOverflowingAcceleratedPaymentKeepsThePayment) {
  // One month without interest: Schedule1 stays in range, the accelerated payment 6e38 does not.
  // The payment that stays settles the loan at once.
  LoanState loan =
      MakeLoan({.balance = 1000, .payment = 3e38f, .monthly_amount = 3e38f, .terms = 1});
  FaultLog log;
  ComputeSchedules(loan, log.errors);
  EXPECT_EQ(log.faults, (std::vector<int16_t>{kFaultOverflow}));
  EXPECT_EQ(loan.input.payment, 3e38f);
  EXPECT_EQ(loan.schedule2_length, 1);
  EXPECT_EQ(LastPayment(loan), 3e38f);
  EXPECT_EQ(PrincipalPaid2(loan), 1000.0f);
}

}  // namespace
}  // namespace vantrel
