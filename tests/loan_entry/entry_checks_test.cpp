// Both ways to pay faster at once, as the form reads the two texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "loan_entry/entry_checks.h"
#include "support/named_case.h"

namespace vantrel {
namespace {

using testing::PrintTo;

struct PayFasterCase {
  const char* name;
  const char* principals;
  const char* monthly_amount;
  bool refused;
};

class PayFaster : public ::testing::TestWithParam<PayFasterCase> {};

TEST_P(PayFaster, RefusesPrincipalsWithAnAmountOfACentEitherWay) {
  const PayFasterCase& c = GetParam();
  LoanTexts loan;
  loan.principals = c.principals;
  loan.monthly_amount = c.monthly_amount;
  const std::optional<std::string> problem = PayFasterProblem(loan, "--", &LoanField::option);
  if (!c.refused) {
    EXPECT_EQ(problem, std::nullopt);
    return;
  }
  EXPECT_EQ(problem, "--principals " + std::string(c.principals) + " and --monthly-amount " +
                         c.monthly_amount +
                         " are two different ways to pay faster; give one of them");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PayFaster,
    ::testing::Values(
        PayFasterCase{"BothAbove0", "2", "100", true},
        // Below 0 the schedules pay the principals, and the regular payment still takes the
        // amount off: both ways at once as well.
        PayFasterCase{"AmountBelow0", "2", "-25", true},
        // Half a cent rounds away from 0, to a cent either way; less rounds to nothing.
        PayFasterCase{"HalfACent", "2", "0.005", true},
        PayFasterCase{"HalfACentBelow0", "2", "-0.005", true},
        PayFasterCase{"LessThanHalfACentBelow0", "2", "-0.004", false},
        PayFasterCase{"AnEmptyAmount", "2", "", false},
        // 0.4 principals round to none.
        PayFasterCase{"PrincipalsRoundingTo0", "0.4", "-25", false},
        // A count beyond 16 bits faults in the form, which tells of it there.
        PayFasterCase{"PrincipalsThatFault", "1e9", "100", false}),
    testing::CaseName());

TEST(PayFaster, NeedsBothFields) {
  LoanTexts loan;
  loan.principals = "2";
  EXPECT_EQ(PayFasterProblem(loan, "", &LoanField::column), std::nullopt);
}

TEST(TextsProblem, TellsOfTheFirstFieldThenOfBothWays) {
  LoanTexts loan;
  loan.balance = "300,000";
  loan.apr = "7\x1b";
  loan.principals = "2";
  loan.monthly_amount = "-25";
  EXPECT_EQ(TextsProblem(loan, "", &LoanField::column),
            "balance \"300,000\": the form reads 300 and stops at \",\"");
  loan.balance = "300000";
  EXPECT_EQ(TextsProblem(loan, "", &LoanField::column), "apr holds a control character");
  loan.apr = "12";
  EXPECT_EQ(TextsProblem(loan, "", &LoanField::column),
            "principals 2 and monthly_amount -25 are two different ways to pay faster; give one "
            "of them");
}

}  // namespace
}  // namespace vantrel
