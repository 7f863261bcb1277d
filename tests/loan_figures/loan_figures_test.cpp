// A loan computed once from its texts: the figures of both totals windows as the tests' own
// amortization works them out, and the problem of each stage where a fault is met.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "loan_figures/loan_figures.h"
#include "support/named_case.h"
#include "support/reference_schedules.h"
#include "support/typical_loan.h"

namespace vantrel {
namespace {

using testing::PrintTo;

LoanTexts Texts(const char* balance, const char* terms, const char* apr,
                std::optional<std::string> payment = std::nullopt,
                std::optional<std::string> principals = std::nullopt) {
  LoanTexts texts;
  texts.balance = balance;
  texts.terms = terms;
  texts.apr = apr;
  texts.payment = std::move(payment);
  texts.principals = std::move(principals);
  return texts;
}

TEST(ComputeLoan, GivesTheTotalsWindowsFigures) {
  const LoanFigures figures = ComputeLoan(Texts("100000", "360", "12", std::nullopt, "1"));
  ASSERT_EQ(figures.problem, std::nullopt);
  const reference::Figures expected =
      reference::FiguresOf(reference::Amortize(testing::TypicalLoan()));
  EXPECT_EQ(figures.totals1,
            (std::array{expected.interest_paid1, expected.principal_paid1, expected.total_paid1}));
  EXPECT_EQ(figures.totals2,
            (std::array{expected.interest_paid2, expected.principal_paid2, expected.total_paid2,
                        expected.interest_saved, expected.last_payment}));
  // The count as a number text, its sign a blank.
  EXPECT_EQ(figures.mode_line, " 2 Principals");
  EXPECT_EQ(figures.texts.principals, "1");
}

struct StageCase {
  const char* name;
  LoanTexts texts;
  std::string problem;
};

class ProblemOf : public ::testing::TestWithParam<StageCase> {};

TEST_P(ProblemOf, TellsWhereTheLoanFailed) {
  EXPECT_EQ(ComputeLoan(GetParam().texts).problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ProblemOf,
    ::testing::Values(
        // The texts are checked first, named by their columns as a loan book's cells are.
        StageCase{"AText", Texts("300,000", "360", "12"),
                  "balance \"300,000\": the form reads 300 and stops at \",\""},
        StageCase{"TheForm", Texts("100000", "360", "7.5%"),
                  "data error in APR%: misplaced type mark in \"7.5%\" (fault 13)"},
        // 100% a month and no payment: the balance of 1e38 doubles past the singles in month 2.
        StageCase{"TheSchedules", Texts("1e38", "11", "1200", "0"),
                  "data error in the schedules of this loan: overflow (fault 6)"},
        // The interest of 2e38 and the balance of 2e38 are singles; their total paid is not.
        StageCase{"TheTotalsWindows", Texts("2e38", "1", "1200", "2e38"),
                  "a figure of this loan cannot be shown or printed: overflow (fault 6)"}),
    testing::CaseName());

}  // namespace
}  // namespace vantrel
