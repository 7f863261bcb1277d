#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan/period_dates.h"
#include "plan/plan_refused.h"
#include "plan/plan_texts.h"
#include "plan/refinance.h"

// The anchors of docs/plan.md, worked by hand there; the totals over hundreds of periods are the
// reference ledger's (tests/plan/reference_ledger.py, written from the rules, not the code).
namespace vantrel::plan {
namespace {

using namespace std::chrono;

// 300,000.00 at 6.25 % over 30 years monthly, the first payment on 1 January 2027.
PlanTerms TypicalTerms() {
  PlanTerms terms;
  terms.amount = 30'000'000;
  terms.rate = {625, 2};
  terms.term_periods = 360;
  terms.start = 2027y / January / 1;
  return terms;
}

ScenarioPlan Computed(const PlanTerms& terms) {
  return ComputeScenario({"", terms});
}

struct PeriodCase {
  int n;
  std::string date;
  Cents opening, interest, principal, extra, balance;
};

void ExpectPeriods(const ScenarioPlan& plan, const std::vector<PeriodCase>& cases) {
  for (const PeriodCase& c : cases) {
    ASSERT_LE(c.n, static_cast<int>(plan.periods.size()));
    const PlanPeriod& period = plan.periods[static_cast<std::size_t>(c.n - 1)];
    EXPECT_EQ(period.n, c.n);
    EXPECT_EQ(IsoDateText(period.date), c.date) << c.n;
    EXPECT_EQ(period.opening_balance, c.opening) << c.n;
    EXPECT_EQ(period.interest, c.interest) << c.n;
    EXPECT_EQ(period.principal, c.principal) << c.n;
    EXPECT_EQ(period.extra, c.extra) << c.n;
    EXPECT_EQ(period.balance, c.balance) << c.n;
  }
}

TEST(Ledger, TypicalLoan) {
  const ScenarioPlan plan = Computed(TypicalTerms());
  // r = 6.25 / 100 / 12 = 1/192; (193/192)^360 = 6.48916...; 1,562.50 × 6.48916 / 5.48916 =
  // 1,847.1516 -> 1,847.15.
  EXPECT_EQ(plan.summary.payment, 184'715);
  ExpectPeriods(plan, {
                          // 300,000.00 / 192 = 1,562.50; 1,847.15 − 1,562.50 = 284.65.
                          {1, "2027-01-01", 30'000'000, 156'250, 28'465, 0, 29'971'535},
                          // 299,715.35 / 192 = 1,561.0174 -> 1,561.02.
                          {2, "2027-02-01", 29'971'535, 156'102, 28'613, 0, 29'942'922},
                          // 299,429.22 / 192 = 1,559.5272 -> 1,559.53.
                          {3, "2027-03-01", 29'942'922, 155'953, 28'762, 0, 29'914'160},
                          // The last takes the whole balance: 1,839.37 / 192 = 9.580 -> 9.58.
                          {360, "2056-12-01", 183'937, 958, 183'937, 0, 0},
                      });
  EXPECT_EQ(plan.summary.payments, 360);
  EXPECT_EQ(plan.summary.payoff_date, 2056y / December / 1);
  EXPECT_EQ(plan.summary.total_interest, 36'497'580);
  EXPECT_EQ(plan.summary.total_paid, 30'000'000 + 36'497'580);
  EXPECT_EQ(plan.summary.total_principal, 30'000'000);
  EXPECT_EQ(plan.summary.total_outlay, plan.summary.total_paid);
  EXPECT_FALSE(plan.summary.last_pmi_date);
}

TEST(Ledger, RateChangeRecomputesThePaymentOverThePeriodsLeft) {
  PlanTerms terms = TypicalTerms();
  terms.rate_changes = {{{725, 2}, 2032y / January / 1}};
  const ScenarioPlan plan = Computed(terms);
  // Period 61 (1 January 2032) opens at 280,011.83: at 7.25 % / 12 = 29/4800 its interest is
  // 1,691.7381 -> 1,691.74, and the payment over the 300 periods left is
  // 280,011.83 × (29/4800) / (1 − (4829/4800)^−300) = 2,023.9447 -> 2,023.94.
  ExpectPeriods(plan, {
                          {60, "2031-12-01", 28'039'857, 146'041, 38'674, 0, 28'001'183},
                          {61, "2032-01-01", 28'001'183, 169'174, 33'220, 0, 27'967'963},
                          {360, "2056-12-01", 201'580, 1'218, 201'580, 0, 0},
                      });
  EXPECT_EQ(plan.periods[59].rate, (DecimalRate{625, 2}));
  EXPECT_EQ(plan.periods[60].rate, (DecimalRate{725, 2}));
  EXPECT_EQ(plan.summary.total_interest, 41'801'504);
}

TEST(Ledger, LumpSumShortensTheTermOrWithRecastLowersThePayment) {
  PlanTerms terms = TypicalTerms();
  // Paid with the first period dated on or after 15 June 2029: 1 July 2029, period 31.
  terms.lump_sums = {{1'000'000, 2029y / June / 15}};
  const ScenarioPlan shorter = Computed(terms);
  ExpectPeriods(shorter, {
                             {31, "2029-07-01", 29'078'311, 151'450, 33'265, 1'000'000, 28'045'046},
                             // The payment stays 1,847.15: 1,460.68 + 386.47.
                             {32, "2029-08-01", 28'045'046, 146'068, 38'647, 0, 28'006'399},
                             {333, "2054-09-01", 24'930, 130, 24'930, 0, 0},
                         });
  EXPECT_EQ(shorter.summary.total_interest, 32'350'440);

  terms.recast = true;
  const ScenarioPlan recast = Computed(terms);
  // From period 32: 280,450.46 / 192 / (1 − (193/192)^−329) = 1,783.5559 -> 1,783.56, so the
  // principal is 1,783.56 − 1,460.68 = 322.88, and the plan keeps its last date.
  ExpectPeriods(recast, {
                            {31, "2029-07-01", 29'078'311, 151'450, 33'265, 1'000'000, 28'045'046},
                            {32, "2029-08-01", 28'045'046, 146'068, 32'288, 0, 28'012'758},
                            {360, "2056-12-01", 177'075, 922, 177'075, 0, 0},
                        });
  EXPECT_EQ(recast.summary.total_interest, 35'404'930);

  // 364,975.80 − 323,504.40 = 41,471.40, 27 payments; 1 September 2054 to 1 December 2056 is
  // 365 + 366 + 30 + 31 + 30 days.
  const Savings savings = SavingsOf(Computed(TypicalTerms()), shorter);
  EXPECT_EQ(savings.interest_saved, 4'147'140);
  EXPECT_EQ(savings.periods_saved, 27);
  // Between plans of two periods, counts of payments measure nothing.
  PlanTerms biweekly = TypicalTerms();
  biweekly.period = Period::Biweekly;
  biweekly.term_periods = 780;
  EXPECT_EQ(SavingsOf(Computed(TypicalTerms()), Computed(biweekly)).periods_saved, std::nullopt);
  EXPECT_EQ(savings.days_saved, days(822));
  EXPECT_EQ(savings.months_saved, 27);  // 1 September 2054 to 1 December 2056
}

TEST(Ledger, WholeMonthsBetweenLeaveOutWhatIsLeftOfAMonthEitherWay) {
  const struct {
    const char* from;
    const char* to;
    int months;
  } cases[] = {
      {"2030-03-01", "2030-05-15", 2},  // 2 months 14 days
      {"2030-03-10", "2030-05-05", 1},  // 1 month 26 days
      {"2030-01-31", "2030-02-28", 0},  // 28 days
      {"2030-03-10", "2030-03-10", 0},
      {"2030-03-10", "2030-01-20", -1},  // 1 month 18 days earlier
      {"2030-03-10", "2030-01-05", -2},  // 2 months 5 days earlier
      {"2030-03-01", "2029-12-25", -2},  // 2 months 4 days earlier
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WholeMonthsBetween(DateOf(c.from), DateOf(c.to)), c.months) << c.from << " " << c.to;
  }
}

// Consummation one period before the first payment unless given: a month back on the start's
// day, clamped to that month's end as the ledger clamps its dates; 14 and 7 days back.
TEST(Ledger, TheClosingDateIsOnePeriodBeforeTheFirstPayment) {
  struct Case {
    std::string start;
    Period period;
    std::string closing;
  };
  const Case cases[] = {
      {"2027-01-01", Period::Monthly, "2026-12-01"},  {"2027-03-31", Period::Monthly, "2027-02-28"},
      {"2028-03-30", Period::Monthly, "2028-02-29"},  {"2027-05-31", Period::Monthly, "2027-04-30"},
      {"2027-01-05", Period::Biweekly, "2026-12-22"}, {"2027-03-03", Period::Weekly, "2027-02-24"},
  };
  for (const Case& c : cases) {
    PlanTerms terms = TypicalTerms();
    terms.start = DateOf(c.start);
    terms.period = c.period;
    EXPECT_EQ(IsoDateText(ClosingDate(terms)), c.closing) << c.start;
    terms.closing = 2026y / June / 15;
    EXPECT_EQ(ClosingDate(terms), 2026y / June / 15);
  }
}

TEST(Ledger, BiweeklyAndAcceleratedBiweekly) {
  PlanTerms terms = TypicalTerms();
  terms.period = Period::Biweekly;
  terms.term_periods = 780;
  const ScenarioPlan biweekly = Computed(terms);
  // r = 6.25 / 100 / 26 = 1/416: 300,000.00 / 416 = 721.1538 -> 721.15; the annuity over 780
  // periods is 852.1259 -> 852.13.
  EXPECT_EQ(biweekly.summary.payment, 85'213);
  ExpectPeriods(biweekly, {
                              {1, "2027-01-01", 30'000'000, 72'115, 13'098, 0, 29'986'902},
                              {2, "2027-01-15", 29'986'902, 72'084, 13'129, 0, 29'973'773},
                              {780, "2056-11-10", 84'061, 202, 84'061, 0, 0},
                          });

  terms.accelerated = true;
  const ScenarioPlan accelerated = Computed(terms);
  // Half the monthly 1,847.15 is 923.575 -> 923.58, at 1/416 a period: 923.58 − 721.15 = 202.43.
  EXPECT_EQ(accelerated.summary.payment, 92'358);
  ExpectPeriods(accelerated, {
                                 {1, "2027-01-01", 30'000'000, 72'115, 20'243, 0, 29'979'757},
                                 {633, "2051-03-24", 18'251, 44, 18'251, 0, 0},
                             });
  EXPECT_EQ(accelerated.summary.total_interest, 28'388'551);
}

TEST(Ledger, MonthlyDatesComeBackToTheStartDay) {
  PlanTerms terms = TypicalTerms();
  terms.start = 2027y / January / 31;
  const ScenarioPlan plan = Computed(terms);
  const std::vector<std::string> expected = {"2027-01-31", "2027-02-28", "2027-03-31", "2027-04-30",
                                             "2027-05-31", "2027-06-30", "2027-07-31", "2027-08-31",
                                             "2027-09-30", "2027-10-31", "2027-11-30", "2027-12-31",
                                             "2028-01-31", "2028-02-29", "2028-03-31"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(IsoDateText(plan.periods[i].date), expected[i]);
  }

  // A leap day start: 29 February, then the 29th of each month, 28 February in common years.
  terms.start = 2028y / February / 29;
  const ScenarioPlan leap = Computed(terms);
  EXPECT_EQ(leap.periods[1].date, 2028y / March / 29);
  EXPECT_EQ(leap.periods[12].date, 2029y / February / 28);
  EXPECT_EQ(leap.periods[13].date, 2029y / March / 29);
  EXPECT_EQ(leap.periods[48].date, 2032y / February / 29);
}

TEST(Ledger, InterestOnlyThenAmortizes) {
  PlanTerms terms;
  terms.amount = 12'000'000;
  terms.rate = {6, 0};
  terms.term_periods = 360;
  terms.start = 2027y / January / 1;
  terms.interest_only_periods = 12;
  const ScenarioPlan plan = Computed(terms);
  // 120,000.00 at 6 % / 12 = 1/200: 600.00 of interest, no principal, for twelve payments; then
  // 120,000.00 / 200 / (1 − (201/200)^−348) = 728.4055 -> 728.41.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(plan.periods[static_cast<std::size_t>(i)].interest, 60'000);
    EXPECT_EQ(plan.periods[static_cast<std::size_t>(i)].principal, 0);
  }
  EXPECT_EQ(plan.summary.payment, 60'000);
  EXPECT_EQ(plan.periods[12].interest + plan.periods[12].principal, 72'841);
  EXPECT_EQ(plan.periods.size(), 360u);
}

TEST(Ledger, BalloonTakesTheWholeBalanceAndKeepsTheFullTermsPayments) {
  PlanTerms terms = TypicalTerms();
  terms.balloon_period = 84;
  const ScenarioPlan balloon = Computed(terms);
  const ScenarioPlan full = Computed(TypicalTerms());
  ASSERT_EQ(balloon.periods.size(), 84u);
  EXPECT_EQ(balloon.periods[82].balance, full.periods[82].balance);
  EXPECT_EQ(balloon.periods[83].principal, full.periods[83].opening_balance);
  EXPECT_EQ(balloon.periods[83].balance, 0);
}

TEST(Ledger, EscrowAndPmi) {
  PlanTerms terms = TypicalTerms();
  terms.tax = Charge{360'000, Charge::Per::Year};
  terms.insurance = Charge{120'000, Charge::Per::Year};
  terms.hoa = Charge{25'000, Charge::Per::Month};
  terms.pmi = DecimalRate{5, 1};
  terms.home_value = 33'000'000;
  const ScenarioPlan plan = Computed(terms);
  // 3,600 / 12 + 1,200 / 12 + 250 = 300.00 + 100.00 + 250.00 = 650.00; PMI 300,000.00 × 0.5 % / 12
  // = 125.00, while the opening balance is above 78 % of 330,000.00 = 257,400.00.
  EXPECT_EQ(plan.periods[0].escrow, 65'000);
  EXPECT_EQ(plan.periods[0].pmi, 12'500);
  // Period 111 opens at 257,873.79, the last above; period 112 at 257,369.73.
  EXPECT_EQ(plan.periods[110].opening_balance, 25'787'379);
  EXPECT_EQ(plan.periods[110].pmi, 12'500);
  EXPECT_EQ(plan.periods[111].opening_balance, 25'736'973);
  EXPECT_EQ(plan.periods[111].pmi, 0);
  EXPECT_EQ(plan.summary.last_pmi_date, 2036y / March / 1);
  EXPECT_EQ(plan.summary.total_pmi, 111 * 12'500);
  EXPECT_EQ(plan.summary.total_escrow, 360 * 65'000);
  EXPECT_EQ(plan.summary.total_outlay, plan.summary.total_paid + 360 * 65'000 + 111 * 12'500);
  // Interest and principal do not see them.
  EXPECT_EQ(plan.summary.total_interest, 36'497'580);

  terms.period = Period::Biweekly;
  terms.term_periods = 780;
  // 3,600 / 26 = 138.4615 -> 138.46, 1,200 / 26 = 46.1538 -> 46.15, 250 × 12 / 26 = 115.3846 ->
  // 115.38; PMI 1,500 / 26 = 57.6923 -> 57.69.
  const ScenarioPlan biweekly = Computed(terms);
  EXPECT_EQ(biweekly.periods[0].escrow, 13'846 + 4'615 + 11'538);
  EXPECT_EQ(biweekly.periods[0].pmi, 5'769);
}

TEST(Ledger, FixedPaymentHoldsUntilTheLenderRecomputesIt) {
  PlanTerms terms = TypicalTerms();
  terms.payment = 200'000;
  terms.rate_changes = {{{725, 2}, 2032y / January / 1}};
  const ScenarioPlan plan = Computed(terms);
  // 2,000.00 for the first 60 payments; period 61 pays what a loan of its opening balance at
  // 7.25 % over the 300 periods left pays.
  EXPECT_EQ(plan.periods[59].interest + plan.periods[59].principal, 200'000);
  PlanTerms rest = TypicalTerms();
  rest.amount = plan.periods[60].opening_balance;
  rest.rate = {725, 2};
  rest.term_periods = 300;
  EXPECT_EQ(plan.periods[60].interest + plan.periods[60].principal, Computed(rest).summary.payment);

  // A recast after a lump sum ends it the same way.
  terms.rate_changes.clear();
  terms.recast = true;
  terms.lump_sums = {{1'000'000, 2029y / June / 15}};
  const ScenarioPlan recast = Computed(terms);
  rest.amount = recast.periods[30].balance;
  rest.rate = {625, 2};
  rest.term_periods = 329;
  EXPECT_EQ(recast.periods[30].interest + recast.periods[30].principal, 200'000);
  EXPECT_EQ(recast.periods[31].interest + recast.periods[31].principal,
            Computed(rest).summary.payment);

  // A lump sum of 0.00 pays nothing and recasts nothing: period 32 still pays 2,000.00.
  terms.lump_sums = {{0, 2029y / June / 15}};
  const ScenarioPlan nothing = Computed(terms);
  EXPECT_EQ(nothing.periods[31].interest + nothing.periods[31].principal, 200'000);

  // A rate change in the interest-only periods ends it too, even to the same rate. 120,000.00 at
  // 6 % / 12 = 1/200 pays 600.00 of interest for twelve payments; period 13 then pays 1,000.00
  // fixed (600.00 + 400.00), or, after a change on 1 June 2027 (period 6), the annuity
  // 120,000.00 / 200 / (1 − (201/200)^−348) = 728.4055 -> 728.41.
  PlanTerms interest_only = TypicalTerms();
  interest_only.amount = 12'000'000;
  interest_only.rate = {6, 0};
  interest_only.interest_only_periods = 12;
  interest_only.payment = 100'000;
  EXPECT_EQ(Computed(interest_only).periods[12].principal, 40'000);
  interest_only.rate_changes = {{{6, 0}, 2027y / June / 1}};
  EXPECT_EQ(Computed(interest_only).periods[12].principal, 12'841);
}

TEST(Ledger, YearlyExtraWithTheFirstPeriodOfItsMonth) {
  PlanTerms terms = TypicalTerms();
  terms.period = Period::Biweekly;
  terms.term_periods = 780;
  terms.yearly_extras = {{100'000, January}};
  const ScenarioPlan plan = Computed(terms);
  // 1, 15 and 29 January 2027 are periods 1 to 3; 31 December 2027 (364 days on) is period 27 and
  // 14 January 2028 period 28, the first of January 2028.
  EXPECT_EQ(plan.periods[0].extra, 100'000);
  EXPECT_EQ(plan.periods[1].extra, 0);
  EXPECT_EQ(plan.periods[2].extra, 0);
  EXPECT_EQ(plan.periods[26].date, 2027y / December / 31);
  EXPECT_EQ(plan.periods[26].extra, 0);
  EXPECT_EQ(plan.periods[27].date, 2028y / January / 14);
  EXPECT_EQ(plan.periods[27].extra, 100'000);
  EXPECT_EQ(plan.periods[28].extra, 0);
}

TEST(Ledger, InterestRoundings) {
  struct Case {
    Cents amount;
    InterestRounding rounding;
    Cents interest;
  };
  // At 6 % / 12 = 1/200: 1.00 owes half a cent; 1.01 owes 0.505; 1.99 owes 0.995.
  const Case cases[] = {
      {100, InterestRounding::Nearest, 1}, {100, InterestRounding::Down, 0},
      {100, InterestRounding::Up, 1},      {101, InterestRounding::Nearest, 1},
      {101, InterestRounding::Down, 0},    {199, InterestRounding::Down, 0},
      {199, InterestRounding::Nearest, 1}, {200, InterestRounding::Up, 1},
  };
  for (const Case& c : cases) {
    PlanTerms terms;
    terms.amount = c.amount;
    terms.rate = {6, 0};
    terms.term_periods = 1;
    terms.start = 2027y / January / 1;
    terms.interest_rounding = c.rounding;
    EXPECT_EQ(Computed(terms).periods[0].interest, c.interest) << c.amount;
  }
}

TEST(Ledger, EdgeCases) {
  PlanTerms terms;
  terms.amount = 100'000;
  terms.rate = {0, 0};
  terms.term_periods = 3;
  terms.start = 2027y / January / 1;
  // A zero rate divides evenly: 1,000.00 / 3 = 333.33, the last takes 333.34.
  ScenarioPlan plan = Computed(terms);
  ExpectPeriods(plan, {{1, "2027-01-01", 100'000, 0, 33'333, 0, 66'667},
                       {3, "2027-03-01", 33'334, 0, 33'334, 0, 0}});

  // One period: the whole amount and its interest, 1,000.00 × 12 % / 12 = 10.00.
  terms.rate = {12, 0};
  terms.term_periods = 1;
  plan = Computed(terms);
  ASSERT_EQ(plan.periods.size(), 1u);
  EXPECT_EQ(plan.summary.payment, 101'000);

  // Extras larger than the balance pay what is left, and the plan ends there.
  terms.term_periods = 12;
  terms.extras = {{500'000, std::nullopt, std::nullopt}};
  terms.lump_sums = {{900'000, 2026y / January / 1}};
  plan = Computed(terms);
  ASSERT_EQ(plan.periods.size(), 1u);
  EXPECT_EQ(plan.periods[0].principal + plan.periods[0].extra, 100'000);
  EXPECT_EQ(plan.periods[0].balance, 0);

  // 50 years weekly: 2600 payments, the last 2599 weeks after the first. 300,000.00 at 5 % /
  // 52 = 1/1040: 288.4615 -> 288.46 of interest, the annuity 314.2911 -> 314.29.
  PlanTerms weekly = TypicalTerms();
  weekly.rate = {5, 0};
  weekly.period = Period::Weekly;
  weekly.term_periods = 2600;
  plan = Computed(weekly);
  ASSERT_EQ(plan.periods.size(), 2600u);
  EXPECT_EQ(plan.summary.payment, 31'429);
  EXPECT_EQ(plan.periods[0].interest, 28'846);
  EXPECT_EQ(plan.summary.payoff_date, 2076y / October / 23);
  EXPECT_EQ(plan.periods.back().balance, 0);
}

TEST(Ledger, PaymentBelowTheInterestIsRefused) {
  PlanTerms terms = TypicalTerms();
  terms.payment = 150'000;  // the first interest is 1,562.50
  try {
    Computed(terms);
    FAIL() << "refused expected";
  } catch (const PlanRefused& refused) {
    EXPECT_EQ(std::string(refused.what()),
              "the payment 1,500.00 does not cover the interest 1,562.50 of payment 1 "
              "(2027-01-01)");
  }
  // In an interest-only period the payment is the interest: nothing to refuse there, but the
  // fixed payment is refused when the amortizing periods begin.
  terms.interest_only_periods = 24;
  EXPECT_THROW(Computed(terms), PlanRefused);

  // A fixed payment that covers the interest is taken as it is: 1,562.50 + 437.50.
  terms.interest_only_periods = 0;
  terms.payment = 200'000;
  EXPECT_EQ(Computed(terms).periods[0].principal, 43'750);

  // Rounded up, the interest can pass the annuity itself where a loan barely amortizes:
  // 10,000.00 at 20 % / 52 = 1/260 owes 38.4615 a week, and (261/260)^2600 = 21,608, so the
  // annuity is 38.4615 × 21,608 / 21,607 = 38.4633 -> 38.46, below 38.47. Rounded to the
  // nearest, the interest is 38.46: the payment equals it, and the balance stays.
  PlanTerms barely = TypicalTerms();
  barely.amount = 1'000'000;
  barely.rate = {20, 0};
  barely.period = Period::Weekly;
  barely.term_periods = 2600;
  EXPECT_EQ(Computed(barely).periods[0].principal, 0);
  barely.interest_rounding = InterestRounding::Up;
  try {
    Computed(barely);
    FAIL() << "refused expected";
  } catch (const PlanRefused& refused) {
    EXPECT_EQ(std::string(refused.what()),
              "the payment 38.46 does not cover the interest 38.47 of payment 1 (2027-01-01)");
  }

  // A scenario's refusal names it among others.
  try {
    terms.payment = 100;
    ComputePlan({{"base", TypicalTerms()}, {"cheap", terms}});
    FAIL() << "refused expected";
  } catch (const PlanRefused& refused) {
    EXPECT_EQ(std::string(refused.what()).rfind("scenario \"cheap\": the payment 1.00", 0), 0u);
  }
}

// What is paid from period to period: the rate in force at period 1, the first outlay and each
// change of the scheduled payment; the anchors of docs/plan.md ("What is paid") and the
// reference ledger's figures for the balloon.
TEST(Ledger, PaymentChangesAndTheFirstOutlay) {
  struct Case {
    std::string what;
    void (*change)(PlanTerms&);
    DecimalRate rate;
    Cents outlay;
    std::vector<PaymentChange> changes;
    bool interest_only;
  };
  const DecimalRate typical{625, 2};
  const Case cases[] = {
      // The annuity's last payment, 1,848.95, is its remainder, not a new payment.
      {"the typical loan", [](PlanTerms&) {}, typical, 184'715, {}, false},
      {"a rate change",
       [](PlanTerms& t) {
         t.rate_changes = {{{725, 2}, 2032y / January / 1}};
       },
       typical,
       184'715,
       {{61, 2032y / January / 1, 202'394, {725, 2}}},
       false},
      {"a change dated at the start applies to period 1",
       [](PlanTerms& t) {
         t.rate_changes = {{{725, 2}, 2027y / January / 1}};
       },
       {725, 2},
       // 300,000.00 at 29/4800 over 360: 1,812.50 × 8.74477 / 7.74477 = 2,046.5288 -> 2,046.53.
       204'653,
       {},
       false},
      {"a recast",
       [](PlanTerms& t) {
         t.lump_sums = {{1'000'000, 2029y / June / 15}};
         t.recast = true;
       },
       typical,
       184'715,
       {{32, 2029y / August / 1, 178'356, typical}},
       false},
      // 300,000.00 / 192 = 1,562.50 for 60 payments; then over 300: 1,562.50 × 4.75143 / 3.75143
      // = 1,979.0081 -> 1,979.01.
      {"interest alone for five years",
       [](PlanTerms& t) { t.interest_only_periods = 60; },
       typical,
       156'250,
       {{61, 2032y / January / 1, 197'901, typical}},
       false},
      {"a balloon with payment 85",
       [](PlanTerms& t) { t.balloon_period = 85; },
       typical,
       184'715,
       {{85, 2034y / January / 1, 27'150'772, typical}},
       false},
      {"interest alone to the last payment",
       [](PlanTerms& t) { t.interest_only_periods = 359; },
       typical,
       156'250,
       {{360, 2056y / December / 1, 30'156'250, typical}},
       true},
      // 1,847.15 + 650.00 of escrow + 125.00 of PMI; extras are not part of it.
      {"escrow, PMI and an extra",
       [](PlanTerms& t) {
         t.tax = Charge{360'000, Charge::Per::Year};
         t.insurance = Charge{120'000, Charge::Per::Year};
         t.hoa = Charge{25'000, Charge::Per::Month};
         t.pmi = DecimalRate{5, 1};
         t.home_value = 33'000'000;
         t.extras = {{10'000, std::nullopt, std::nullopt}};
       },
       typical,
       262'215,
       {},
       false},
  };
  for (const Case& c : cases) {
    PlanTerms terms = TypicalTerms();
    c.change(terms);
    const PlanSummary summary = Computed(terms).summary;
    EXPECT_EQ(summary.rate, c.rate) << c.what;
    EXPECT_EQ(summary.outlay, c.outlay) << c.what;
    EXPECT_EQ(summary.payment_changes, c.changes) << c.what;
    EXPECT_EQ(summary.interest_only, c.interest_only) << c.what;
  }
}

// The Homeowners Protection Act's dates and rules, on the typical loan with PMI 0.5 % and a home
// of 330,000.00 (docs/plan.md, "PMI as the Homeowners Protection Act sets it"): 80 % is
// 264,000.00, 78 % 257,400.00.
TEST(Ledger, PmiDatesAndWhenItStops) {
  struct Case {
    std::string what;
    PmiUntil until;
    Cents extra;
    int charged;
    year_month_day last, request;
  };
  // Period 98 (2035-02-01) opens at 264,193.72: interest 1,376.01, principal 471.14, balance
  // 263,722.58, the first at most 80 %. Period 111 (2036-03-01) opens at 257,873.79 and ends at
  // 257,369.73, the first at most 78 %. The middle payment is 180 (2041-12-01).
  const Case cases[] = {
      {"actual78", PmiUntil::Actual78, 0, 111, 2036y / March / 1, 2035y / February / 1},
      {"request", PmiUntil::Request, 0, 98, 2035y / February / 1, 2035y / February / 1},
      {"automatic", PmiUntil::Automatic, 0, 111, 2036y / March / 1, 2035y / February / 1},
      // 300.00 more a month: the actual balance gets to 78 % in 2032, the original schedule
      // still in 2036, which is when the automatic rule stops PMI.
      {"actual78, extras", PmiUntil::Actual78, 30'000, 62, 2032y / February / 1, 2031y / June / 1},
      {"automatic, extras", PmiUntil::Automatic, 30'000, 111, 2036y / March / 1, 2031y / June / 1},
  };
  for (const Case& c : cases) {
    PlanTerms terms = TypicalTerms();
    terms.pmi = DecimalRate{5, 1};
    terms.home_value = 33'000'000;
    terms.pmi_until = c.until;
    if (c.extra > 0) terms.extras = {{c.extra, std::nullopt, std::nullopt}};
    const ScenarioPlan plan = Computed(terms);
    EXPECT_EQ(plan.summary.total_pmi, c.charged * 12'500) << c.what;
    EXPECT_EQ(plan.summary.last_pmi_date, c.last) << c.what;
    EXPECT_EQ(plan.summary.pmi_request_date, c.request) << c.what;
    EXPECT_EQ(plan.summary.pmi_automatic_date, 2036y / March / 1) << c.what;
    EXPECT_EQ(plan.summary.pmi_final_date, 2042y / January / 1) << c.what;
  }
  EXPECT_EQ(Computed(TypicalTerms()).periods[97].opening_balance, 26'419'372);

  // Interest alone for 25 years: the balance gets to 78 % only in 2052 (the reference ledger's
  // date), long after the midpoint, where the Act's rules stop PMI (after payment 180).
  PlanTerms terms = TypicalTerms();
  terms.pmi = DecimalRate{5, 1};
  terms.home_value = 33'000'000;
  terms.interest_only_periods = 300;
  EXPECT_EQ(Computed(terms).summary.last_pmi_date, 2052y / October / 1);
  terms.pmi_until = PmiUntil::Automatic;
  EXPECT_EQ(Computed(terms).summary.last_pmi_date, 2041y / December / 1);
  terms.pmi_until = PmiUntil::Request;
  EXPECT_EQ(Computed(terms).summary.last_pmi_date, 2041y / December / 1);
  EXPECT_FALSE(Computed(TypicalTerms()).summary.pmi_final_date) << "no PMI, no dates";
}

TEST(Ledger, TermsNoLedgerCanBeComputedFromAreRefused) {
  struct Case {
    std::string what;
    void (*change)(PlanTerms&);
    std::string message_part;
  };
  const Case cases[] = {
      {"no amount", [](PlanTerms& t) { t.amount = 0; }, "the amount must be more than 0.00"},
      {"too much", [](PlanTerms& t) { t.amount = 10'000'000'000'001; }, "is more than"},
      {"rate above 100",
       [](PlanTerms& t) {
         t.rate = {10001, 2};
       },
       "above 100 %"},
      {"negative rate",
       [](PlanTerms& t) {
         t.rate = {-1, 0};
       },
       "below 0 %"},
      {"no term", [](PlanTerms& t) { t.term_periods = 0; }, "at least one payment"},
      {"over 50 years", [](PlanTerms& t) { t.term_periods = 601; }, "longer than 50 years"},
      {"bad start", [](PlanTerms& t) { t.start = 2027y / February / 30; }, "not a date"},
      {"accelerated monthly", [](PlanTerms& t) { t.accelerated = true; }, "biweekly only"},
      {"all interest-only", [](PlanTerms& t) { t.interest_only_periods = 360; }, "fewer"},
      {"balloon beyond", [](PlanTerms& t) { t.balloon_period = 361; }, "within the term"},
      {"pmi without value",
       [](PlanTerms& t) {
         t.pmi = DecimalRate{5, 1};
       },
       "home's value"},
      {"negative extra",
       [](PlanTerms& t) {
         t.extras = {{-1, std::nullopt, std::nullopt}};
       },
       "an extra payment must be 0.00 or more"},
      {"a payment in a one-payment term",
       [](PlanTerms& t) {
         t.term_periods = 1;
         t.payment = 100'000;
       },
       "the payment 1,000.00 is never used: payment 1 takes the whole balance"},
      {"a payment with balloon 1",
       [](PlanTerms& t) {
         t.balloon_period = 1;
         t.payment = 100'000;
       },
       "never used: payment 1 takes"},
      {"a payment after interest alone",
       [](PlanTerms& t) {
         t.interest_only_periods = 359;
         t.payment = 100'000;
       },
       "never used: every payment before the last is interest only"},
      {"months reversed",
       [](PlanTerms& t) {
         t.extras = {{100, 2030y / June, 2029y / June}};
       },
       "first month is after its last"},
      {"negative fees", [](PlanTerms& t) { t.fees = -1; }, "the fees must be 0.00 or more"},
      {"negative closing costs", [](PlanTerms& t) { t.closing_costs = -1; },
       "the closing costs must be 0.00 or more"},
      {"negative points",
       [](PlanTerms& t) {
         t.points = DecimalRate{-1, 0};
       },
       "the points -1.00 % is below 0 %"},
      {"points of 100",
       [](PlanTerms& t) {
         t.points = DecimalRate{100, 0};
       },
       "the points 100.00 % are not below 100 % of the amount"},
      {"closing on the first payment", [](PlanTerms& t) { t.closing = t.start; },
       "the closing on 2027-01-01 is not before the first payment on 2027-01-01"},
      {"points and fees the whole amount",
       [](PlanTerms& t) {
         t.points = DecimalRate{99, 0};  // 297,000.00
         t.fees = 300'000;
       },
       "the points and fees (300,000.00) leave nothing of the amount 300,000.00 financed"},
  };
  for (const Case& c : cases) {
    PlanTerms terms = TypicalTerms();
    c.change(terms);
    try {
      Computed(terms);
      ADD_FAILURE() << c.what << ": refused expected";
    } catch (const PlanRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.message_part), std::string::npos)
          << c.what << ": " << refused.what();
    }
  }
}

}  // namespace
}  // namespace vantrel::plan

namespace vantrel::plan {
namespace {

void ExpectSameSummary(const PlanSummary& summed, const PlanSummary& kept) {
  EXPECT_EQ(summed.payments, kept.payments);
  EXPECT_EQ(summed.payoff_date, kept.payoff_date);
  EXPECT_EQ(summed.payment, kept.payment);
  EXPECT_EQ(summed.total_interest, kept.total_interest);
  EXPECT_EQ(summed.total_principal, kept.total_principal);
  EXPECT_EQ(summed.total_extra, kept.total_extra);
  EXPECT_EQ(summed.total_paid, kept.total_paid);
  EXPECT_EQ(summed.total_escrow, kept.total_escrow);
  EXPECT_EQ(summed.total_pmi, kept.total_pmi);
  EXPECT_EQ(summed.last_pmi_date, kept.last_pmi_date);
  EXPECT_EQ(summed.total_outlay, kept.total_outlay);
}

// A book's line adds each period to the summary as it goes, keeping none: the same figures as the
// summary of the kept periods, whatever ends the ledger (the term, a balloon, an extra that pays
// it off early, a single period), and the same refusals.
TEST(Ledger, TheSummaryAloneIsTheKeptPeriodsSummary) {
  struct Case {
    std::string name;
    void (*change)(PlanTerms& terms);
  };
  const Case cases[] = {
      {"typical", [](PlanTerms&) {}},
      {"one period", [](PlanTerms& t) { t.term_periods = 1; }},
      {"balloon", [](PlanTerms& t) { t.balloon_period = 84; }},
      {"interest only", [](PlanTerms& t) { t.interest_only_periods = 60; }},
      {"escrow and PMI",
       [](PlanTerms& t) {
         t.tax = Charge{360'000, Charge::Per::Year};
         t.pmi = DecimalRate{5, 1};
         t.home_value = 33'000'000;
       }},
      {"extras paying it off early",
       [](PlanTerms& t) {
         t.extras = {RecurringExtra{50'000, std::nullopt, std::nullopt}};
         t.yearly_extras = {YearlyExtra{500'000, December}};
         t.lump_sums = {LumpSum{2'000'000, 2030y / June / 15}};
         t.recast = true;
       }},
      {"rate changes, weekly",
       [](PlanTerms& t) {
         t.period = Period::Weekly;
         t.term_periods = 52 * 30;
         t.rate_changes = {RateChange{{7, 0}, 2032y / February / 1},
                           RateChange{{0, 0}, 2040y / February / 1}};
       }},
  };
  for (const Case& c : cases) {
    PlanTerms terms = TypicalTerms();
    c.change(terms);
    SCOPED_TRACE(c.name);
    ExpectSameSummary(SummarizeScenario({"", terms}), Computed(terms).summary);
  }
  PlanTerms refused = TypicalTerms();
  refused.payment = 150'000;
  EXPECT_THROW(SummarizeScenario({"", refused}), PlanRefused);
}

}  // namespace
}  // namespace vantrel::plan

namespace vantrel::plan {
namespace {

// 400,000.00 at 7 % over 30 years from 1 February 2026, and a scenario refinancing it.
std::vector<Scenario> Refinanced(const std::function<void(PlanTerms&)>& change) {
  PlanTerms base;
  base.amount = 40'000'000;
  base.rate = {7, 0};
  base.term_periods = 360;
  base.start = 2026y / February / 1;
  PlanTerms refi = base;
  refi.refinance = 2031y / February / 1;
  refi.rate = {575, 2};
  refi.closing_costs = 600'000;
  change(refi);
  return {{"base", base}, {"refi", refi}};
}

// The anchor of docs/plan.md's "Refinance", worked by hand there.
TEST(Ledger, RefinanceFiveYearsIntoASevenPercentLoan) {
  const Plan plan = ComputePlan(Refinanced([](PlanTerms& refi) { refi.horizon_periods = 84; }));
  const ScenarioPlan& refi = plan.scenarios[1];
  ASSERT_TRUE(refi.summary.refinance);
  const RefinanceSummary& r = *refi.summary.refinance;
  EXPECT_EQ(r.period, 61);
  EXPECT_EQ(r.date, 2031y / February / 1);
  EXPECT_EQ(r.balance, 37'652'641);
  EXPECT_EQ(r.costs, 600'000);
  EXPECT_FALSE(r.financed);
  EXPECT_EQ(r.stay_payoff_date, 2056y / January / 1);
  EXPECT_EQ(r.break_even_date, 2032y / February / 1);  // 13 × 463.90 = 6,030.70
  EXPECT_EQ(r.net_savings, 133'573);                   // 7,335.73 − 6,000.00
  EXPECT_EQ(r.horizon_date, 2038y / January / 1);
  EXPECT_EQ(r.horizon_savings, 2'330'812);
  // The joined ledger: the base's 60 periods, then the new loan's 360 numbered on.
  ASSERT_EQ(refi.periods.size(), 420u);
  EXPECT_EQ(refi.periods[59].rate, (DecimalRate{7, 0}));
  EXPECT_EQ(refi.periods[59].balance, 37'652'641);
  EXPECT_EQ(refi.periods[60].n, 61);
  EXPECT_EQ(refi.periods[60].opening_balance, 37'652'641);
  EXPECT_EQ(refi.periods[60].Payment(), 219'731);
  EXPECT_EQ(refi.summary.payoff_date, 2061y / January / 1);
  EXPECT_EQ(refi.summary.payment, 266'121);
  EXPECT_EQ(refi.summary.payment_changes,
            (std::vector<PaymentChange>{{61, 2031y / February / 1, 219'731, {575, 2}}}));
  EXPECT_EQ(LaterPayoffSentence(refi.summary),
            "The new loan ends 2061-01-01, 5 years after the old one would.");
  EXPECT_EQ(LaterPayoffSentence(plan.scenarios[0].summary), "");
  // Financed, the new loan is 382,526.41 and takes a month more to break even.
  const Plan financed =
      ComputePlan(Refinanced([](PlanTerms& terms) { terms.finance_costs = true; }));
  const RefinanceSummary& f = *financed.scenarios[1].summary.refinance;
  EXPECT_EQ(financed.scenarios[1].periods[60].opening_balance, 38'252'641);
  EXPECT_EQ(f.break_even_date, 2032y / March / 1);
  EXPECT_EQ(f.net_savings, -527'228);
  // The summaries alone: the same figures, no period kept.
  const Plan alone = ComputePlan(Refinanced([](PlanTerms&) {}), KeptPeriods::None);
  EXPECT_TRUE(alone.scenarios[1].periods.empty());
  EXPECT_EQ(alone.scenarios[1].summary.refinance->net_savings, 133'573);
}

TEST(Ledger, RefinancesThatNeverPayOffOrCannotBe) {
  // A higher rate never repays its costs.
  const Plan higher = ComputePlan(Refinanced([](PlanTerms& refi) { refi.rate = {8, 0}; }));
  EXPECT_FALSE(higher.scenarios[1].summary.refinance->break_even_date);
  // A shorter term ending before the base: no sentence of a later payoff.
  const Plan shorter = ComputePlan(Refinanced([](PlanTerms& refi) { refi.term_periods = 180; }));
  EXPECT_EQ(LaterPayoffSentence(shorter.scenarios[1].summary), "");
  const auto refused = [](const std::function<void(PlanTerms&)>& change) {
    try {
      ComputePlan(Refinanced(change));
    } catch (const PlanRefused& refusal) {
      return std::string(refusal.what());
    }
    return std::string("accepted");
  };
  EXPECT_EQ(refused([](PlanTerms& refi) { refi.refinance = 2026y / February / 1; }),
            "scenario \"refi\": the refinance date 2026-02-01 is not after the base's first "
            "payment (2026-02-01)");
  EXPECT_EQ(refused([](PlanTerms& refi) { refi.refinance = 2056y / January / 2; }),
            "scenario \"refi\": the refinance date 2056-01-02 is after the base's last payment "
            "(2056-01-01)");
  // On the base's last payment: a refinance of its last balance, accepted.
  EXPECT_EQ(refused([](PlanTerms& refi) { refi.refinance = 2056y / January / 1; }), "accepted");
  EXPECT_EQ(refused([](PlanTerms& refi) { refi.closing = 2031y / February / 1; }),
            "scenario \"refi\": the closing on 2031-02-01 is not before the first payment on "
            "2031-02-01");
}

}  // namespace
}  // namespace vantrel::plan
