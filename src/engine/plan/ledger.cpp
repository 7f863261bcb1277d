#include "plan/ledger.h"

#include <algorithm>
#include <string>

#include "plan/annuity_payment.h"
#include "plan/cents_text.h"
#include "plan/period_dates.h"
#include "plan/periodic_rate.h"
#include "plan/plan_checks.h"
#include "plan/plan_refused.h"

namespace vantrel::plan {

namespace {

using namespace std::chrono;

// A charge of the escrow spread over the periods of a year, rounded half up.
Cents ChargePerPeriod(const std::optional<Charge>& charge, int per_year) {
  if (!charge) return 0;
  const Cents yearly = charge->per == Charge::Per::Month ? charge->amount * 12 : charge->amount;
  return HalfUpQuotient(yearly, per_year);
}

// The scheduled payment for `balance` at `rate` over `periods_left`: the annuity, or for
// accelerated biweekly payments half the monthly annuity over the months those periods span.
Cents PaymentFor(const PlanTerms& terms, Cents balance, DecimalRate rate, int periods_left) {
  if (!terms.accelerated) {
    return AnnuityPayment(balance, PeriodicRate(rate, PeriodsPerYear(terms.period)), periods_left);
  }
  const int months_left =
      std::max(1, static_cast<int>(HalfUpQuotient(__int128{periods_left} * 12, 26)));
  return HalfUpQuotient(AnnuityPayment(balance, PeriodicRate(rate, 12), months_left), 2);
}

// Takes up to `amount` of what is left of the balance.
Cents Capped(Cents amount, Cents& left) {
  const Cents paid = std::min(amount, left);
  left -= paid;
  return paid;
}

template <typename Item>
std::vector<Item> ByDate(std::vector<Item> items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.date < b.date; });
  return items;
}

Cents ScheduledPayment(const PlanPeriod& period) {
  return period.interest + period.principal;
}

// `last_is_new`: the last period's payment is a new one rather than an annuity's remainder.
PlanSummary SummaryOf(const std::vector<PlanPeriod>& periods, bool last_is_new) {
  PlanSummary summary;
  summary.payments = static_cast<int>(periods.size());
  summary.payoff_date = periods.back().date;
  const PlanPeriod& first = periods.front();
  summary.payment = ScheduledPayment(first);
  summary.rate = first.rate;
  summary.outlay = summary.payment + first.escrow + first.pmi;
  for (std::size_t k = 1; k < periods.size(); ++k) {
    const Cents payment = ScheduledPayment(periods[k]);
    const Cents before = ScheduledPayment(periods[k - 1]);
    const bool last = k + 1 == periods.size();
    if (payment != before && (!last || (last_is_new && payment > before))) {
      summary.payment_changes.push_back({periods[k].n, periods[k].date, payment, periods[k].rate});
    }
  }
  summary.interest_only = periods.size() > 1 &&
                          std::all_of(periods.begin(), periods.end() - 1, [](const PlanPeriod& p) {
                            return p.principal == 0 && p.extra == 0;
                          });
  for (const PlanPeriod& period : periods) {
    summary.total_interest += period.interest;
    summary.total_principal += period.principal;
    summary.total_extra += period.extra;
    summary.total_escrow += period.escrow;
    summary.total_pmi += period.pmi;
    if (period.pmi > 0) summary.last_pmi_date = period.date;
  }
  summary.total_paid = summary.total_principal + summary.total_extra + summary.total_interest;
  summary.total_outlay = summary.total_paid + summary.total_escrow + summary.total_pmi;
  return summary;
}

}  // namespace

ScenarioPlan ComputeScenario(const Scenario& scenario) {
  const PlanTerms& terms = scenario.terms;
  CheckTerms(terms);
  const int per_year = PeriodsPerYear(terms.period);
  const int term = terms.term_periods;
  const int last = LastPeriod(terms);
  const std::vector<RateChange> rate_changes = ByDate(terms.rate_changes);
  const std::vector<LumpSum> lump_sums = ByDate(terms.lump_sums);
  const Cents escrow = ChargePerPeriod(terms.tax, per_year) +
                       ChargePerPeriod(terms.insurance, per_year) +
                       ChargePerPeriod(terms.hoa, per_year);
  const Cents pmi = terms.pmi ? RoundedShare(terms.amount, PeriodicRate(*terms.pmi, per_year),
                                             InterestRounding::Nearest)
                              : 0;

  ScenarioPlan plan{scenario.name, terms, {}, {}};
  plan.periods.reserve(static_cast<std::size_t>(last));
  Cents balance = terms.amount;
  DecimalRate rate = terms.rate;
  RateFraction periodic_rate = PeriodicRate(rate, per_year);
  // A fixed payment (0: none) holds until the lender recomputes the payment: at a rate change or
  // a recast.
  Cents fixed_payment = terms.payment.value_or(0);
  bool payment_due = true;  // the scheduled payment is (re)computed at the next amortizing period
  Cents payment = 0;
  bool annuity = false;  // the payment in force amortizes the balance by the term's end
  std::size_t next_rate_change = 0;
  std::size_t next_lump = 0;
  std::optional<year_month> previous_month;

  for (int n = 1; n <= last; ++n) {
    // Filled in place: a period built aside and copied in was a third of the ledger's time
    // (its fields stored one by one, then read back sixteen bytes at a time).
    PlanPeriod& period = plan.periods.emplace_back();
    period.n = n;
    period.date = PeriodDate(terms.start, terms.period, n);
    const year_month month(period.date.year(), period.date.month());

    bool rate_changed = false;
    for (; next_rate_change < rate_changes.size() &&
           rate_changes[next_rate_change].date <= period.date;
         ++next_rate_change) {
      rate = rate_changes[next_rate_change].rate;
      rate_changed = true;
    }
    if (rate_changed) {
      periodic_rate = PeriodicRate(rate, per_year);
      fixed_payment = 0;
      payment_due = true;
    }
    period.rate = rate;
    period.opening_balance = balance;
    period.interest = RoundedShare(balance, periodic_rate, terms.interest_rounding);

    if (n == last) {
      period.principal = balance;
    } else if (n > terms.interest_only_periods) {
      if (payment_due) {
        payment =
            fixed_payment > 0 ? fixed_payment : PaymentFor(terms, balance, rate, term - n + 1);
        annuity = fixed_payment == 0;
        payment_due = false;
      }
      if (payment < period.interest) {
        throw PlanRefused("the payment " + GroupedCentsText(payment) +
                          " does not cover the interest " + GroupedCentsText(period.interest) +
                          " of payment " + std::to_string(n) + " (" + IsoDateText(period.date) +
                          ")");
      }
      period.principal = std::min(payment - period.interest, balance);
    }

    Cents left = balance - period.principal;
    for (const RecurringExtra& extra : terms.extras) {
      if ((!extra.first || *extra.first <= month) && (!extra.last || month <= *extra.last)) {
        period.extra += Capped(extra.amount, left);
      }
    }
    if (previous_month != month) {
      for (const YearlyExtra& extra : terms.yearly_extras) {
        if (extra.month == period.date.month()) period.extra += Capped(extra.amount, left);
      }
    }
    Cents lump_paid = 0;
    for (; next_lump < lump_sums.size() && lump_sums[next_lump].date <= period.date; ++next_lump) {
      lump_paid += Capped(lump_sums[next_lump].amount, left);
    }
    period.extra += lump_paid;
    period.balance = left;

    period.escrow = escrow;
    if (terms.pmi && static_cast<__int128>(period.opening_balance) * 100 >
                         static_cast<__int128>(*terms.home_value) * 78) {
      period.pmi = pmi;
    }
    if (left == 0) break;
    balance = left;
    previous_month = month;
    if (terms.recast && lump_paid > 0) {
      fixed_payment = 0;
      payment_due = true;
    }
  }
  const int paid_in = plan.periods.back().n;
  plan.summary =
      SummaryOf(plan.periods, !annuity || (paid_in == terms.balloon_period && paid_in < term));
  return plan;
}

Plan ComputePlan(const std::vector<Scenario>& scenarios, KeptPeriods kept) {
  Plan plan;
  plan.scenarios.reserve(scenarios.size());
  for (const Scenario& scenario : scenarios) {
    try {
      plan.scenarios.push_back(ComputeScenario(scenario));
      if (kept == KeptPeriods::None) plan.scenarios.back().periods = std::vector<PlanPeriod>();
    } catch (const PlanRefused& refused) {
      throw PlanRefused(scenarios.size() > 1
                            ? "scenario \"" + scenario.name + "\": " + refused.what()
                            : std::string(refused.what()));
    }
  }
  return plan;
}

Savings SavingsOf(const ScenarioPlan& first, const ScenarioPlan& other) {
  Savings savings;
  savings.interest_saved = first.summary.total_interest - other.summary.total_interest;
  if (first.terms.period == other.terms.period) {
    savings.periods_saved = first.summary.payments - other.summary.payments;
  }
  savings.days_saved = sys_days(first.summary.payoff_date) - sys_days(other.summary.payoff_date);
  savings.months_saved = WholeMonthsBetween(other.summary.payoff_date, first.summary.payoff_date);
  return savings;
}

}  // namespace vantrel::plan
