#include "plan/refinance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "plan/cents_text.h"
#include "plan/period_dates.h"
#include "plan/plan_checks.h"
#include "plan/plan_refused.h"

namespace vantrel::plan {

namespace {

using namespace std::chrono;

// What a period costs the borrower as a loan's: its payment and PMI, not the home's escrow.
Cents CostOf(const PlanPeriod& period) {
  return period.Payment() + period.pmi;
}

// The index of the base's first period dated on or after `date`: the new loan's first.
std::size_t FirstNewPeriod(const std::vector<PlanPeriod>& base, year_month_day date) {
  const auto first = std::find_if(base.begin(), base.end(),
                                  [date](const PlanPeriod& period) { return period.date >= date; });
  if (first == base.end()) {
    throw PlanRefused("the refinance date " + IsoDateText(date) +
                      " is after the base's last payment (" + IsoDateText(base.back().date) + ")");
  }
  if (first == base.begin()) {
    throw PlanRefused("the refinance date " + IsoDateText(date) +
                      " is not after the base's first payment (" + IsoDateText(base.front().date) +
                      ")");
  }
  return static_cast<std::size_t>(first - base.begin());
}

// The points, fees and closing costs of refinancing `balance`: the points a percent of the new
// loan's amount, which financed costs are added to (the points figured before they are added).
Cents CostsOf(const PlanTerms& terms, Cents balance, bool financed) {
  const Cents others = terms.fees + terms.closing_costs;
  PlanTerms loan = terms;
  loan.amount = balance + (financed ? others : 0);
  return PointsCents(loan) + others;
}

// The scenario's terms as the new loan's: `amount` from `start`. Lump sums and rate changes dated
// on or before the old loan's last period fell in its time, which is the base's, and are dropped.
PlanTerms NewLoanTerms(const PlanTerms& terms, Cents amount, year_month_day start,
                       year_month_day last_old) {
  PlanTerms loan = terms;
  loan.amount = amount;
  loan.start = start;
  loan.refinance.reset();
  loan.finance_costs = false;
  loan.horizon_periods = 0;
  std::erase_if(loan.lump_sums, [last_old](const LumpSum& lump) { return lump.date <= last_old; });
  std::erase_if(loan.rate_changes,
                [last_old](const RateChange& change) { return change.date <= last_old; });
  return loan;
}

// The summary of the old loan's `old` periods followed by the new loan's, from their periods and
// the new loan's own summary (its PMI dates are the scenario's: the loan then in force).
PlanSummary JoinedSummary(const PlanSummary& base, const std::vector<PlanPeriod>& periods,
                          std::size_t old, const PlanSummary& loan) {
  PlanSummary joined = loan;
  joined.payments = static_cast<int>(periods.size());
  joined.payment = base.payment;
  joined.rate = base.rate;
  joined.outlay = base.outlay;
  joined.payment_changes.clear();
  const int first_new = static_cast<int>(old) + 1;
  for (const PaymentChange& change : base.payment_changes) {
    if (change.n < first_new) joined.payment_changes.push_back(change);
  }
  const PlanPeriod& before = periods[old - 1];
  if (loan.payment != before.interest + before.principal) {
    joined.payment_changes.push_back({first_new, periods[old].date, loan.payment, loan.rate});
  }
  for (PaymentChange change : loan.payment_changes) {
    change.n += first_new - 1;
    joined.payment_changes.push_back(change);
  }
  joined.interest_only = periods.size() > 1 &&
                         std::all_of(periods.begin(), periods.end() - 1, [](const PlanPeriod& p) {
                           return p.principal == 0 && p.extra == 0;
                         });
  joined.total_interest = joined.total_principal = joined.total_extra = 0;
  joined.total_escrow = joined.total_pmi = 0;
  joined.last_pmi_date.reset();
  for (const PlanPeriod& period : periods) {
    joined.total_interest += period.interest;
    joined.total_principal += period.principal;
    joined.total_extra += period.extra;
    joined.total_escrow += period.escrow;
    joined.total_pmi += period.pmi;
    if (period.pmi > 0) joined.last_pmi_date = period.date;
  }
  joined.total_paid = joined.total_principal + joined.total_extra + joined.total_interest;
  joined.total_outlay = joined.total_paid + joined.total_escrow + joined.total_pmi;
  return joined;
}

// What staying saves: the base's periods from the new loan's first (`stay`) against the new
// loan's (`fresh`), walked together by date.
void AddSavings(const std::vector<PlanPeriod>& stay, const std::vector<PlanPeriod>& fresh,
                const PlanTerms& terms, RefinanceSummary& refinance) {
  const Cents cash = refinance.financed ? 0 : refinance.costs;
  std::optional<year_month_day> horizon;
  if (terms.horizon_periods > 0) {
    PeriodDates dates(fresh.front().date, terms.period);
    for (int n = 1; n <= terms.horizon_periods; ++n) horizon = dates.Next();
    refinance.horizon_date = horizon;
  }
  Cents saved = 0;  // the payments staying would have made less the new loan's, so far
  Cents stay_owed = stay.front().opening_balance;
  Cents fresh_owed = fresh.front().opening_balance;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < stay.size() || j < fresh.size()) {
    const year_month_day date = j == fresh.size()  ? stay[i].date
                                : i == stay.size() ? fresh[j].date
                                                   : std::min(stay[i].date, fresh[j].date);
    if (horizon && date > *horizon) {
      refinance.horizon_savings = saved + stay_owed - fresh_owed - cash;
      horizon.reset();
    }
    if (i < stay.size() && stay[i].date == date) {
      saved += CostOf(stay[i]);
      stay_owed = stay[i++].balance;
    }
    if (j < fresh.size() && fresh[j].date == date) {
      saved -= CostOf(fresh[j]);
      fresh_owed = fresh[j++].balance;
    }
    if (!refinance.break_even_date && saved >= refinance.costs) refinance.break_even_date = date;
  }
  refinance.net_savings = saved - cash;
  // A horizon past both loans' ends: nothing is owed, the savings are the whole.
  if (horizon) refinance.horizon_savings = refinance.net_savings;
}

}  // namespace

std::string LaterPayoffSentence(const PlanSummary& summary) {
  if (!summary.refinance || summary.payoff_date <= summary.refinance->stay_payoff_date) return "";
  const int months = WholeMonthsBetween(summary.refinance->stay_payoff_date, summary.payoff_date);
  const auto counted = [](int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
  };
  std::string later = months >= 12 ? counted(months / 12, "year") : "";
  if (months % 12 != 0) later += (later.empty() ? "" : " ") + counted(months % 12, "month");
  if (later.empty()) {
    later = counted(static_cast<int>((sys_days(summary.payoff_date) -
                                      sys_days(summary.refinance->stay_payoff_date))
                                         .count()),
                    "day");
  }
  return "The new loan ends " + IsoDateText(summary.payoff_date) + ", " + later +
         " after the old one would.";
}

ScenarioPlan ComputeRefinance(const Scenario& base, const Scenario& scenario, KeptPeriods kept) {
  const ScenarioPlan stay = ComputeScenario(base);
  const std::size_t old = FirstNewPeriod(stay.periods, *scenario.terms.refinance);
  RefinanceSummary refinance;
  refinance.period = static_cast<int>(old) + 1;
  refinance.date = stay.periods[old].date;
  refinance.balance = stay.periods[old - 1].balance;
  refinance.financed = scenario.terms.finance_costs;
  refinance.costs = CostsOf(scenario.terms, refinance.balance, refinance.financed);
  refinance.stay_payoff_date = stay.summary.payoff_date;
  const Cents amount = refinance.balance + (refinance.financed ? refinance.costs : 0);
  const ScenarioPlan loan =
      ComputeScenario({scenario.name, NewLoanTerms(scenario.terms, amount, refinance.date,
                                                   stay.periods[old - 1].date)});

  ScenarioPlan plan{scenario.name, scenario.terms, {}, {}};
  plan.periods.reserve(old + loan.periods.size());
  plan.periods.assign(stay.periods.begin(),
                      stay.periods.begin() + static_cast<std::ptrdiff_t>(old));
  for (PlanPeriod period : loan.periods) {
    period.n += refinance.period - 1;
    plan.periods.push_back(period);
  }
  plan.summary = JoinedSummary(stay.summary, plan.periods, old, loan.summary);
  AddSavings({stay.periods.begin() + static_cast<std::ptrdiff_t>(old), stay.periods.end()},
             loan.periods, scenario.terms, refinance);
  plan.summary.refinance = refinance;
  if (kept == KeptPeriods::None) plan.periods = {};
  return plan;
}

}  // namespace vantrel::plan
