#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/afford_terms.h"
#include "plan/affordability.h"
#include "plan/ledger.h"
#include "plan/plan_texts.h"
#include "support/named_case.h"

// The highest price a household affords. The anchor is docs/plan.md's, worked there by hand;
// the generated households of tests/plan/reference_afford.py hold the program to an independent
// reference on every figure.
namespace vantrel::plan {
namespace {

using testing::PrintTo;

std::string OptionOf(AffordKey key) {
  switch (key) {
    case AffordKey::Income:
      return "--income";
    case AffordKey::Rate:
      return "--rate";
    case AffordKey::Term:
      return "--term";
    default:
      return "--other";
  }
}

AffordTerms TermsOf(const std::vector<AffordText>& given) {
  return AffordTermsOf(given, OptionOf);
}

// 120,000.00 a year, 600.00 a month of debts, 6.5 % over 30 years, the default 20 % down and
// 28/36: the front ratio holds the housing payment to 2,800.00 (the back one to 3,000.00).
TEST(Affordability, TheAnchorOfTheDocs) {
  const Affordability answer = AffordableHome(TermsOf({{AffordKey::Income, "120000/y", "--income"},
                                                       {AffordKey::Debts, "600/m", "--debts"},
                                                       {AffordKey::Rate, "6.5", "--rate"},
                                                       {AffordKey::Term, "30y", "--term"}}));
  EXPECT_EQ(answer.income, 1'000'000);
  EXPECT_EQ(answer.front_limit, 280'000);
  EXPECT_EQ(answer.back_limit, 360'000);
  EXPECT_EQ(answer.binding, Binding::Front);
  EXPECT_EQ(answer.purchase.loan, 44'299'108);
  EXPECT_EQ(answer.purchase.price, 55'373'885);  // 442,991.08 / 0.8, rounded up
  EXPECT_EQ(answer.purchase.down, 11'074'777);
  EXPECT_EQ(answer.purchase.housing.Total(), 280'000);
  EXPECT_FALSE(answer.purchase.above_80);
}

// The same with tax 1.1 % of the price a year and insurance 1,800.00 a year.
TEST(Affordability, TheAnchorWithTaxAShareOfThePrice) {
  const Affordability answer =
      AffordableHome(TermsOf({{AffordKey::Income, "120000/y", "--income"},
                              {AffordKey::Debts, "600/m", "--debts"},
                              {AffordKey::Rate, "6.5", "--rate"},
                              {AffordKey::Term, "30y", "--term"},
                              {AffordKey::Tax, "1.1%/y", "--tax"},
                              {AffordKey::Insurance, "1800/y", "--insurance"}}));
  EXPECT_EQ(answer.binding, Binding::Front);
  EXPECT_EQ(answer.purchase.loan, 35'491'828);
  EXPECT_EQ(answer.purchase.price, 44'364'785);
  EXPECT_EQ(answer.purchase.down, 8'872'957);
  EXPECT_EQ(answer.purchase.housing.principal_interest, 224'332);
  EXPECT_EQ(answer.purchase.housing.tax, 40'668);  // 4,880.13 a year
  EXPECT_EQ(answer.purchase.housing.insurance, 15'000);
  EXPECT_EQ(answer.purchase.housing.Total(), 280'000);
}

struct Household {
  const char* name;
  std::vector<AffordText> given;
  Binding binding;
  bool pmi;
};

class Households : public ::testing::TestWithParam<Household> {};

// The answer fits both ratios and a cent more of loan does not; PMI is charged exactly when the
// loan is above 80 % of the price.
TEST_P(Households, TheLoanIsTheLargestThatFits) {
  const AffordTerms terms = TermsOf(GetParam().given);
  const Affordability answer = AffordableHome(terms);
  const Cents housing_limit = std::min(answer.front_limit, answer.back_limit - answer.debts);
  EXPECT_LE(answer.purchase.housing.Total(), housing_limit);
  EXPECT_GT(PurchaseOf(terms, answer.purchase.loan + 1).housing.Total(), housing_limit);
  EXPECT_EQ(answer.binding, GetParam().binding);
  EXPECT_EQ(answer.purchase.above_80, GetParam().pmi);
  EXPECT_EQ(answer.purchase.housing.pmi > 0, GetParam().pmi);
  EXPECT_EQ(answer.purchase.price - answer.purchase.down, answer.purchase.loan);
}

const Household kHouseholds[] = {
    {"FrontBinds",
     {{AffordKey::Income, "9000/m", ""},
      {AffordKey::Rate, "7.125", ""},
      {AffordKey::Term, "30y", ""},
      {AffordKey::Tax, "1.1%/y", ""},
      {AffordKey::Insurance, "1800/y", ""}},
     Binding::Front,
     false},
    {"BackBindsWithDebts",
     {{AffordKey::Income, "95000/y", ""},
      {AffordKey::Debts, "1500/m", ""},
      {AffordKey::Rate, "6", ""},
      {AffordKey::Term, "15y", ""},
      {AffordKey::Down, "60000", ""},
      {AffordKey::Tax, "5400/y", ""},
      {AffordKey::Hoa, "250/m", ""}},
     Binding::Back,
     false},
    // 10 % down: the loan is 90 % of the price, PMI is charged.
    {"PmiOnAShare",
     {{AffordKey::Income, "150000/y", ""},
      {AffordKey::Rate, "6.75", ""},
      {AffordKey::Term, "30y", ""},
      {AffordKey::Down, "10%", ""},
      {AffordKey::Pmi, "0.55", ""},
      {AffordKey::Tax, "1.25%/y", ""}},
     Binding::Front,
     true},
    // 20,000.00 down is far below a fifth of what 120,000.00 a year buys.
    {"PmiOnAnAmount",
     {{AffordKey::Income, "120000/y", ""},
      {AffordKey::Debts, "300/m", ""},
      {AffordKey::Rate, "5.5", ""},
      {AffordKey::Term, "360p", ""},
      {AffordKey::Down, "20000", ""},
      {AffordKey::Pmi, "0.8", ""}},
     Binding::Front,
     true},
    // 33/33 with debts: the back ratio leaves less than the front.
    {"EqualRatiosBackBinds",
     {{AffordKey::Income, "6000/m", ""},
      {AffordKey::Debts, "1/m", ""},
      {AffordKey::Rate, "0", ""},
      {AffordKey::Term, "10y", ""},
      {AffordKey::Ratios, "33/33", ""}},
     Binding::Back,
     false},
    // 28/36 of 10,000.00 a month less 800.00 of debts: 2,800.00 both ways.
    {"BothBind",
     {{AffordKey::Income, "10000/m", ""},
      {AffordKey::Debts, "800/m", ""},
      {AffordKey::Rate, "4.25", ""},
      {AffordKey::Term, "20y", ""},
      {AffordKey::Down, "35%", ""}},
     Binding::Both,
     false},
};

INSTANTIATE_TEST_SUITE_P(Affordability, Households, ::testing::ValuesIn(kHouseholds),
                         testing::CaseName());

// The housing payment is the ledger's first outlay for the same loan: its payment, escrow and
// PMI, charged while the balance is above 78 % of the home's value (the price).
TEST(Affordability, TheHousingPaymentIsTheLedgersFirstOutlay) {
  AffordTerms terms;
  terms.income = {1'000'000, Charge::Per::Month};
  terms.rate = {6875, 3};
  terms.term_periods = 300;
  terms.down = {DecimalRate{5, 0}, 0};
  terms.tax = PropertyTax{std::nullopt, {543'210, Charge::Per::Year}};
  terms.insurance = Charge{15'555, Charge::Per::Month};
  terms.hoa = Charge{99'999, Charge::Per::Year};
  terms.pmi = DecimalRate{55, 2};
  for (const Cents loan : {1, 99, 12'345'678, 31'415'926, 50'000'001}) {
    const Purchase purchase = PurchaseOf(terms, loan);
    PlanTerms plan;
    plan.amount = loan;
    plan.rate = terms.rate;
    plan.term_periods = terms.term_periods;
    plan.start = std::chrono::year{2027} / 1 / 1;
    plan.tax = terms.tax->charge;
    plan.insurance = terms.insurance;
    plan.hoa = terms.hoa;
    plan.pmi = terms.pmi;
    plan.home_value = purchase.price;
    const PlanSummary summary = SummarizeScenario({"", plan});
    EXPECT_EQ(purchase.housing.principal_interest, summary.payment) << loan;
    EXPECT_EQ(purchase.housing.Total(), summary.outlay) << loan;
  }
}

struct Refusal {
  const char* name;
  std::vector<AffordText> given;
  std::string message;
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

std::vector<AffordText> Loan(std::vector<AffordText> more) {
  std::vector<AffordText> given = {{AffordKey::Income, "120000/y", "--income"},
                                   {AffordKey::Rate, "6.5", "--rate"},
                                   {AffordKey::Term, "30y", "--term"}};
  given.insert(given.end(), more.begin(), more.end());
  return given;
}

// A text is refused where it was given, with what was expected; a needed one by its name; the
// ratios, the debts and PMI where no answer can be had.
TEST_P(Refusals, SaysWhy) {
  try {
    AffordableHome(TermsOf(GetParam().given));
    ADD_FAILURE() << "not refused";
  } catch (const TextRefusedAt& refused) {
    EXPECT_EQ(refused.where + " \"" + refused.text + "\": " + refused.what(), GetParam().message);
  } catch (const PlanRefused& refused) {
    EXPECT_EQ(refused.what(), GetParam().message);
  }
}

const Refusal kRefusals[] = {
    {"NoIncome",
     {{AffordKey::Rate, "6.5", "--rate"}, {AffordKey::Term, "30y", "--term"}},
     "--income is needed"},
    {"NoTerm",
     {{AffordKey::Income, "1000/m", "--income"}, {AffordKey::Rate, "6.5", "--rate"}},
     "--term is needed"},
    {"IncomeOfNothing",
     {{AffordKey::Income, "0/y", "--income"}},
     "--income \"0/y\": expected an income of more than 0.00 such as 120000/y or 10000/m"},
    {"IncomeWithoutItsPeriod",
     {{AffordKey::Income, "120000", "--income"}},
     "--income \"120000\": expected an amount a year or a month such as 3600/y or 250/m"},
    {"BareTerm", Loan({{AffordKey::Term, "30", "--term"}}),
     "--term \"30\": 30y (years) or 30p (payments)?"},
    {"FrontAboveBack", Loan({{AffordKey::Ratios, "40/36", "--ratios"}}),
     "--ratios \"40/36\": expected the front ratio no higher than the back ratio, such as 28/36"},
    {"RatioOver100", Loan({{AffordKey::Ratios, "28/136", "--ratios"}}),
     "--ratios \"28/136\": expected the front and back ratios in percent of the income, such as "
     "28/36, each above 0 and below 100"},
    {"RatioOfNothing", Loan({{AffordKey::Ratios, "0/36", "--ratios"}}),
     "--ratios \"0/36\": expected the front and back ratios in percent of the income, such as "
     "28/36, each above 0 and below 100"},
    {"TheWholePriceDown", Loan({{AffordKey::Down, "100%", "--down"}}),
     "--down \"100%\": expected a down payment such as 20% (of the price, below 100%) or 90000"},
    {"TaxAShareAMonth", Loan({{AffordKey::Tax, "0.1%/m", "--tax"}}),
     "--tax \"0.1%/m\": expected a tax such as 1.1%/y (of the price a year), 5400/y or 450/m"},
    {"DebtsBeyondTheBackRatio", Loan({{AffordKey::Debts, "3700/m", "--debts"}}),
     "the debts 3,700.00 a month are more than the back ratio's 3,600.00 (36.00 % of the income "
     "10,000.00 a month)"},
    {"CostsBeyondTheFrontRatio", Loan({{AffordKey::Hoa, "2800.01/m", "--hoa"}}),
     "no loan fits the ratios: the housing payment can be at most 2,800.00 a month, and a loan "
     "of 0.01 costs 2,800.01"},
    {"PmiWithoutItsRate", Loan({{AffordKey::Down, "5%", "--down"}}),
     "the loan 442,991.08 is above 80 % of the price 466,306.40: PMI is charged, and its rate is "
     "needed (0 for none)"},
};

INSTANTIATE_TEST_SUITE_P(Affordability, Refusals, ::testing::ValuesIn(kRefusals),
                         testing::CaseName());

}  // namespace
}  // namespace vantrel::plan
