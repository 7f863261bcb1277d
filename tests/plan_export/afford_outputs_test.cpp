// An affordability answer on the terminal: a figure a line, the parts the terms have, the limits
// beside the payments. The figures are docs/plan.md's second anchor, worked there by hand.
#include <gtest/gtest.h>

#include <string>

#include "plan/affordability.h"
#include "plan_export/afford_text.h"

namespace vantrel {
namespace {

using plan::Charge;

// 120,000.00 a year, 600.00 a month of debts, 6.5 % over 30 years, 20 % down, tax 1.1 % of the
// price a year, insurance 1,800.00 a year.
plan::AffordTerms AnchorTerms() {
  plan::AffordTerms terms;
  terms.income = {12'000'000, Charge::Per::Year};
  terms.debts = {60'000, Charge::Per::Month};
  terms.rate = {65, 1};
  terms.term_periods = 360;
  terms.tax = plan::PropertyTax{plan::DecimalRate{11, 1}, {}};
  terms.insurance = Charge{180'000, Charge::Per::Year};
  return terms;
}

TEST(AffordText, AFigureALineWithTheLimitsBesideThePayments) {
  const plan::AffordTerms terms = AnchorTerms();
  EXPECT_EQ(AffordText(terms, plan::AffordableHome(terms)),
            "Price                       443,647.85\n"
            "Down payment                 88,729.57\n"
            "Loan                        354,918.28  6.50%, 360 payments\n"
            "Principal and interest        2,243.32\n"
            "Tax                             406.68\n"
            "Insurance                       150.00\n"
            "Housing payment               2,800.00  a month; at most 2,800.00 (28.00%)\n"
            "Debts                           600.00  a month\n"
            "Total debt                    3,400.00  a month; at most 3,600.00 (36.00%)\n"
            "Income                       10,000.00  a month\n"
            "Binding ratio                    front\n");
}

// PMI given for a loan at most 80 % of the price: its line says why it is 0.00.
TEST(AffordText, PmiNotChargedSaysWhy) {
  plan::AffordTerms terms = AnchorTerms();
  terms.pmi = plan::DecimalRate{5, 1};
  const std::string text = AffordText(terms, plan::AffordableHome(terms));
  EXPECT_NE(text.find("\nPMI                               0.00  the loan is at most 80% of the "
                      "price\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace vantrel
