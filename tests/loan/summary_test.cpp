#include <gtest/gtest.h>

#include <initializer_list>

#include "core/fault.h"
#include "loan/schedules.h"
#include "loan/summary.h"
#include "support/fault_of.h"

namespace vantrel {
namespace {

// A state with hand-set totals and rows, as ComputeSchedules could leave it.
class SummaryFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    loan_.input.terms = 12;
    loan_.schedule1_end = 13;
    loan_.schedule2_length = 6;
  }
  LoanState loan_;
};

TEST_F(SummaryFigures, SumInExtendedPrecisionAndRoundOnce) {
  // 1 + 2^-24 + 2^-24 is exact in extended and a single. Added in singles, the first sum would
  // be a tie rounding back to 1, and so would the second.
  loan_.schedule1.interest_total = 1;
  loan_.schedule1.principal_total = 0x1p-24f;
  loan_.schedule1.month_balance[12] = 0x1p-24f;
  EXPECT_EQ(TotalPaid1(loan_), 1 + 0x1p-23f);
  // From left to right: 3e38 + 3e38 lies beyond the single range but not the extended one.
  loan_.schedule2.interest_total = 3e38f;
  loan_.schedule2.principal_total = 3e38f;
  loan_.schedule2.month_balance[6] = -3e38f;
  EXPECT_EQ(TotalPaid2(loan_), 3e38f);
  EXPECT_EQ(PrincipalPaid2(loan_), 0.0f);
  loan_.schedule2.month_interest[6] = 3e38f;
  loan_.schedule2.month_principal[6] = 3e38f;
  EXPECT_EQ(LastPayment(loan_), 3e38f);
}

TEST_F(SummaryFigures, AResultBeyondTheSingleRangeIsAnOverflow) {
  loan_.schedule1.interest_total = 3e38f;
  loan_.schedule2.interest_total = -3e38f;
  loan_.input.payment = 3e38f;
  loan_.input.monthly_amount = -3e38f;
  for (auto figure : {InterestSaved, RegularPayment}) {
    EXPECT_EQ(testing::FaultOf([&] { figure(loan_); }), kFaultOverflow);
  }
}

TEST_F(SummaryFigures, ReadTheRowsTheCountersName) {
  loan_.schedule1.month_balance[12] = 5;
  loan_.schedule1.principal_total = 995;
  loan_.schedule1.interest_total = 80;
  loan_.schedule2.month_interest[6] = 10;
  loan_.schedule2.month_principal[6] = 200;
  loan_.schedule2.month_balance[6] = -20;
  loan_.schedule2.principal_total = 1020;
  loan_.schedule2.interest_total = 30;
  loan_.input.payment = 150;
  loan_.input.monthly_amount = 50;
  EXPECT_EQ(Payments1(loan_), 12);
  EXPECT_EQ(Payments2(loan_), 6);
  EXPECT_EQ(InterestPaid1(loan_), 80.0f);
  EXPECT_EQ(PrincipalPaid1(loan_), 1000.0f);
  EXPECT_EQ(TotalPaid1(loan_), 1080.0f);
  EXPECT_EQ(InterestPaid2(loan_), 30.0f);
  EXPECT_EQ(PrincipalPaid2(loan_), 1000.0f);
  EXPECT_EQ(TotalPaid2(loan_), 1030.0f);
  EXPECT_EQ(InterestSaved(loan_), 50.0f);
  EXPECT_EQ(LastPayment(loan_), 190.0f);
  EXPECT_EQ(RegularPayment(loan_), 100.0f);
}

// The last payment's interest plus the principal it actually repaid, beside LastPayment, which
// adds the stored principal and the balance after it.
TEST_F(SummaryFigures, FinalPayment2RepaysNoMoreThanTheBalanceLeft) {
  struct Case {
    const char* name;
    float owed;  // the balance after payment 5
    float interest;
    float principal;  // as stored for payment 6
    float balance;    // after payment 6
    float final_payment;
    float last_payment;
  };
  const Case cases[] = {
      // Monthly-amount mode stores the uncapped principal and leaves a balance of 0.
      {"CappedPrincipal", 50, 0.5f, 100, 0, 50.5f, 100.5f},
      // Principals mode drives the balance below zero and keeps the whole principal.
      {"OverpaidPrincipal", 50, 0.5f, 80, -30, 50.5f, 50.5f},
      // The loop ran out with a balance still owed: this payment did not repay it.
      {"BalanceStillOwed", 50, 0.5f, 40, 10, 40.5f, 50.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loan_.schedule2.month_balance[5] = c.owed;
    loan_.schedule2.month_interest[6] = c.interest;
    loan_.schedule2.month_principal[6] = c.principal;
    loan_.schedule2.month_balance[6] = c.balance;
    EXPECT_EQ(FinalPayment2(loan_), c.final_payment);
    EXPECT_EQ(LastPayment(loan_), c.last_payment);
  }
}

TEST_F(SummaryFigures, FinalPayment2OfTheFirstPaymentOrOfNone) {
  // Row 0 stays 0: a first payment repays at most the financed balance.
  loan_.input.balance = 70;
  loan_.schedule2_length = 1;
  loan_.schedule2.month_interest[1] = 1;
  loan_.schedule2.month_principal[1] = 100;
  EXPECT_EQ(FinalPayment2(loan_), 71.0f);
  // No payment at all, as when a monthly-amount schedule never comes to exactly zero.
  loan_.schedule2_length = 0;
  EXPECT_EQ(FinalPayment2(loan_), 0.0f);
}

TEST_F(SummaryFigures, CountersOutsideTheTablesReadRowZero) {
  loan_.schedule2.month_balance[0] = 0;
  loan_.schedule2.month_balance[1] = 7;
  loan_.schedule2.principal_total = 3;
  loan_.schedule2_length = -5;
  loan_.schedule1_end = 0;  // not yet computed
  loan_.schedule1.principal_total = 4;
  EXPECT_EQ(Payments2(loan_), 0);
  EXPECT_EQ(PrincipalPaid2(loan_), 3.0f);
  EXPECT_EQ(LastPayment(loan_), 0.0f);
  EXPECT_EQ(PrincipalPaid1(loan_), 4.0f);
}

}  // namespace
}  // namespace vantrel
