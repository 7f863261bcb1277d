// The disclosure figures of docs/plan.md's anchors, worked by hand there: a loan of 201.00 at
// 12 % in two monthly payments of 102.01, whose APR is its rate, with points and fees (the APR
// 24.242 %, from v = 99/101), and with a longer first period (i = sqrt(102.01 / 100.5) - 1);
// the first period's count in whole and odd days; the contract's schedule without extras.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "plan/annual_percentage_rate.h"
#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan/plan_texts.h"

namespace vantrel::plan {
namespace {

using namespace std::chrono;

PlanTerms TwoPayments() {
  PlanTerms terms;
  terms.amount = 20'100;
  terms.rate = {12, 0};
  terms.term_periods = 2;
  terms.start = 2027y / February / 1;
  return terms;
}

Disclosure DisclosureOf(const PlanTerms& terms) {
  return *ComputeScenario({"", terms}).summary.disclosure;
}

TEST(Disclosure, TheAnchorsWorkedByHand) {
  struct Case {
    std::string what;
    void (*change)(PlanTerms&);
    std::string apr;
    Cents amount_financed, finance_charge, paid_in_5_years;
  };
  const Case cases[] = {
      {"no costs: the note rate", [](PlanTerms&) {}, "12.000", 20'100, 302, 20'402},
      {"1 point and 0.99 of fees",
       [](PlanTerms& t) {
         t.points = DecimalRate{1, 0};
         t.fees = 99;
       },
       "24.242", 19'800, 602, 20'702},
      {"closing 15 days before a month before the first payment",
       [](PlanTerms& t) { t.closing = 2026y / December / 17; }, "8.981", 20'100, 302, 20'402},
      {"closing costs are no finance charge", [](PlanTerms& t) { t.closing_costs = 5'000; },
       "12.000", 20'100, 302, 25'402},
  };
  for (const Case& c : cases) {
    PlanTerms terms = TwoPayments();
    c.change(terms);
    const Disclosure d = DisclosureOf(terms);
    EXPECT_EQ(ThreeDecimalsText(d.apr), c.apr) << c.what;
    EXPECT_EQ(d.amount_financed, c.amount_financed) << c.what;
    EXPECT_EQ(d.finance_charge, c.finance_charge) << c.what;
    EXPECT_EQ(d.total_of_payments, 20'402) << c.what;
    EXPECT_EQ(ThreeDecimalsText(d.tip), "1.502") << c.what;  // 3.02 of interest on 201.00
    EXPECT_EQ(d.paid_in_5_years, c.paid_in_5_years) << c.what;
    EXPECT_EQ(d.principal_in_5_years, 20'100) << c.what;
  }
}

// 24,000.00 at 12.0004 % in one payment: interest 240.008 → 240.01, so 24,240.01 / 24,000.00
// = 1 + 24,001/2,400,000 and the APR is 12 × 24,001/24,000 = 12.0005 % exactly, half a
// thousandth: only the exact check can tell it from 12.00049..., and it rounds up. Interest
// rounded down, 240.00, is 12.000 % exactly.
TEST(Disclosure, AnAprOnTheHalfThousandthRoundsUp) {
  PlanTerms terms;
  terms.amount = 2'400'000;
  terms.rate = {120004, 4};
  terms.term_periods = 1;
  terms.start = 2027y / February / 1;
  EXPECT_EQ(ThreeDecimalsText(DisclosureOf(terms).apr), "12.001");
  terms.interest_rounding = InterestRounding::Down;
  EXPECT_EQ(ThreeDecimalsText(DisclosureOf(terms).apr), "12.000");
}

// Counted back from the first payment: whole months on its day (clamped to a month's end), or
// whole 14 or 7 days, then the days left to the closing.
TEST(Disclosure, TheFirstPeriodInWholeAndOddDays) {
  struct Case {
    Period period;
    std::string start, closing;
    int whole, odd_days, unit_days;
  };
  const Case cases[] = {
      {Period::Monthly, "2027-02-01", "2027-01-01", 1, 0, 30},
      {Period::Monthly, "2027-02-01", "2026-12-17", 1, 15, 30},
      {Period::Monthly, "2027-02-01", "2027-01-20", 0, 12, 30},
      {Period::Monthly, "2027-03-31", "2027-01-31", 2, 0, 30},  // by 28 February
      {Period::Monthly, "2027-03-31", "2027-02-27", 1, 1, 30},
      {Period::Biweekly, "2027-02-01", "2027-01-01", 2, 3, 14},
      {Period::Weekly, "2027-02-01", "2027-01-25", 1, 0, 7},
  };
  for (const Case& c : cases) {
    PlanTerms terms = TwoPayments();
    terms.period = c.period;
    terms.start = DateOf(c.start);
    terms.closing = DateOf(c.closing);
    const FirstPeriod first = FirstPeriodOf(terms);
    EXPECT_EQ(first.whole, c.whole) << c.start << " " << c.closing;
    EXPECT_EQ(first.odd_days, c.odd_days) << c.start << " " << c.closing;
    EXPECT_EQ(first.unit_days, c.unit_days) << c.start << " " << c.closing;
  }
}

// The contract's payments, not the borrower's choices: extras and lump sums leave every figure
// as it is; five years of biweekly payments are those dated before the first one's fifth
// anniversary, 131 of them here.
TEST(Disclosure, OnTheContractsScheduleAndFiveYearsByDate) {
  PlanTerms terms;
  terms.amount = 40'000'000;
  terms.rate = {65, 1};
  terms.term_periods = 360;
  terms.start = 2027y / February / 1;
  terms.points = DecimalRate{1, 0};
  terms.fees = 250'000;
  PlanTerms with_extras = terms;
  with_extras.extras = {{20'000, std::nullopt, std::nullopt}};
  with_extras.lump_sums = {{5'000'000, 2030y / January / 1}};
  const Disclosure contract = DisclosureOf(terms);
  const Disclosure extras = DisclosureOf(with_extras);
  EXPECT_EQ(extras.apr, contract.apr);
  EXPECT_EQ(extras.finance_charge, contract.finance_charge);
  EXPECT_EQ(extras.paid_in_5_years, contract.paid_in_5_years);

  terms.period = Period::Biweekly;
  terms.term_periods = 780;
  const ScenarioPlan biweekly = ComputeScenario({"", terms});
  Cents paid = 0, principal = 0;
  int counted = 0;
  for (const PlanPeriod& period : biweekly.periods) {
    if (period.date >= 2032y / February / 1) break;
    paid += period.interest + period.principal;
    principal += period.principal;
    ++counted;
  }
  EXPECT_EQ(counted, 131);  // 130 periods of 14 days are 1,820 days; five years 1,826
  EXPECT_EQ(biweekly.summary.disclosure->paid_in_5_years, paid + 400'000 + 250'000);
  EXPECT_EQ(biweekly.summary.disclosure->principal_in_5_years, principal);
}

}  // namespace
}  // namespace vantrel::plan
