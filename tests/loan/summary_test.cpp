#include <gtest/gtest.h>

#include <initializer_list>

#include "loan/schedules.h"
#include "platform/fault.h"
#include "support/fault_of.h"

namespace vantrel {
namespace {

// A state with hand-set totals and rows, as ComputeSchedules could leave it.
class SummaryFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    loan_.input.Terms = 12;
    loan_.Schedule1End = 13;
    loan_.Schedule2Length = 6;
  }
  LoanState loan_;
};

TEST_F(SummaryFigures, SumInExtendedPrecisionAndRoundOnce) {
  // 1 + 2^-24 + 2^-24 is exact in extended and a single. Added in singles, the first sum would
  // be a tie rounding back to 1, and so would the second.
  loan_.Schedule1.InterestTotal = 1;
  loan_.Schedule1.PrincipalTotal = 0x1p-24f;
  loan_.Schedule1.MonthBalance[12] = 0x1p-24f;
  EXPECT_EQ(TotalPaid1(loan_), 1 + 0x1p-23f);
  // From left to right: 3e38 + 3e38 lies beyond the single range but not the extended one.
  loan_.Schedule2.InterestTotal = 3e38f;
  loan_.Schedule2.PrincipalTotal = 3e38f;
  loan_.Schedule2.MonthBalance[6] = -3e38f;
  EXPECT_EQ(TotalPaid2(loan_), 3e38f);
  EXPECT_EQ(PrincipalPaid2(loan_), 0.0f);
  loan_.Schedule2.MonthInterest[6] = 3e38f;
  loan_.Schedule2.MonthPrincipal[6] = 3e38f;
  EXPECT_EQ(LastPayment(loan_), 3e38f);
}

TEST_F(SummaryFigures, AResultBeyondTheSingleRangeIsAnOverflow) {
  loan_.Schedule1.InterestTotal = 3e38f;
  loan_.Schedule2.InterestTotal = -3e38f;
  loan_.input.Payment = 3e38f;
  loan_.input.MonthlyAmount = -3e38f;
  for (auto figure : {InterestSaved, RegularPayment}) {
    EXPECT_EQ(testing::FaultOf([&] { figure(loan_); }), kFaultOverflow);
  }
}

TEST_F(SummaryFigures, ReadTheRowsTheCountersName) {
  loan_.Schedule1.MonthBalance[12] = 5;
  loan_.Schedule1.PrincipalTotal = 995;
  loan_.Schedule1.InterestTotal = 80;
  loan_.Schedule2.MonthInterest[6] = 10;
  loan_.Schedule2.MonthPrincipal[6] = 200;
  loan_.Schedule2.MonthBalance[6] = -20;
  loan_.Schedule2.PrincipalTotal = 1020;
  loan_.Schedule2.InterestTotal = 30;
  loan_.input.Payment = 150;
  loan_.input.MonthlyAmount = 50;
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

TEST_F(SummaryFigures, CountersOutsideTheTablesReadRowZero) {
  loan_.Schedule2.MonthBalance[0] = 0;
  loan_.Schedule2.MonthBalance[1] = 7;
  loan_.Schedule2.PrincipalTotal = 3;
  loan_.Schedule2Length = -5;
  loan_.Schedule1End = 0;  // not yet computed
  loan_.Schedule1.PrincipalTotal = 4;
  EXPECT_EQ(Payments2(loan_), 0);
  EXPECT_EQ(PrincipalPaid2(loan_), 3.0f);
  EXPECT_EQ(LastPayment(loan_), 0.0f);
  EXPECT_EQ(PrincipalPaid1(loan_), 4.0f);
}

}  // namespace
}  // namespace vantrel
