#include "plan/ledger.h"

#include <algorithm>
#include <limits>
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

// Which periods PMI is charged in: while the opening balance is above `percent` % of the home's
// value (0: any balance), in periods up to `through`, and dated before `before`.
struct PmiStop {
  int percent = 78;
  int through = std::numeric_limits<int>::max();
  std::optional<year_month_day> before;
};

// The first period whose balance after it is at most `percent` % of the home's value.
const PlanPeriod* ReachedShare(const std::vector<PlanPeriod>& periods, Cents value, int percent) {
  for (const PlanPeriod& period : periods) {
    if (static_cast<__int128>(period.balance) * 100 <= static_cast<__int128>(value) * percent) {
      return &period;
    }
  }
  return nullptr;
}

// The first of the month after the date of the term's middle payment.
year_month_day MidpointFirstOfMonth(const PlanTerms& terms) {
  const year_month_day middle = PeriodDate(terms.start, terms.period, (terms.term_periods + 1) / 2);
  return (year_month(middle.year(), middle.month()) + months(1)) / 1;
}

// The ledger's state between periods, and the steps of one period in their order: the rate in
// force, the interest, the scheduled principal, the extras, the escrow and PMI.
class Ledger {
 public:
  Ledger(const PlanTerms& terms, PmiStop pmi_stop)
      : terms_(terms),
        pmi_stop_(pmi_stop),
        per_year_(PeriodsPerYear(terms.period)),
        last_(LastPeriod(terms)),
        rate_changes_(ByDate(terms.rate_changes)),
        lump_sums_(ByDate(terms.lump_sums)),
        escrow_(ChargePerPeriod(terms.tax, per_year_) +
                ChargePerPeriod(terms.insurance, per_year_) +
                ChargePerPeriod(terms.hoa, per_year_)),
        pmi_(terms.pmi ? RoundedShare(terms.amount, PeriodicRate(*terms.pmi, per_year_),
                                      InterestRounding::Nearest)
                       : 0),
        balance_(terms.amount),
        rate_(terms.rate),
        periodic_rate_(PeriodicRate(rate_, per_year_)),
        fixed_payment_(terms.payment.value_or(0)) {}

  int Last() const { return last_; }

  // Whether the last period's payment is a new one rather than an annuity's remainder: a
  // balloon before the term's end, or after interest alone or a fixed payment.
  bool LastIsNew(int paid_in) const {
    return !annuity_ || (paid_in == terms_.balloon_period && paid_in < terms_.term_periods);
  }

  // Fills period `n` in place; false once the balance is paid off.
  bool Period(int n, PlanPeriod& period) {
    period.n = n;
    period.date = PeriodDate(terms_.start, terms_.period, n);
    const year_month month(period.date.year(), period.date.month());
    TakeRateChanges(period.date);
    period.rate = rate_;
    period.opening_balance = balance_;
    period.interest = RoundedShare(balance_, periodic_rate_, terms_.interest_rounding);
    period.principal = ScheduledPrincipal(n, period);
    Cents left = balance_ - period.principal;
    const Cents lump_paid = PayExtras(period, month, left);
    period.balance = left;
    period.escrow = escrow_;
    if (terms_.pmi && n <= pmi_stop_.through &&
        (!pmi_stop_.before || period.date < *pmi_stop_.before) &&
        static_cast<__int128>(period.opening_balance) * 100 >
            static_cast<__int128>(*terms_.home_value) * pmi_stop_.percent) {
      period.pmi = pmi_;
    }
    if (left == 0) return false;
    balance_ = left;
    previous_month_ = month;
    if (terms_.recast && lump_paid > 0) RecomputePayment();
    return true;
  }

 private:
  // A fixed payment holds until the lender recomputes the payment: at a rate change or a recast.
  void RecomputePayment() {
    fixed_payment_ = 0;
    payment_due_ = true;
  }

  void TakeRateChanges(year_month_day date) {
    bool changed = false;
    for (;
         next_rate_change_ < rate_changes_.size() && rate_changes_[next_rate_change_].date <= date;
         ++next_rate_change_) {
      rate_ = rate_changes_[next_rate_change_].rate;
      changed = true;
    }
    if (!changed) return;
    periodic_rate_ = PeriodicRate(rate_, per_year_);
    RecomputePayment();
  }

  // The last period takes the whole balance; an interest-only period none; the others the
  // scheduled payment less the interest, refused where the payment does not cover it.
  Cents ScheduledPrincipal(int n, const PlanPeriod& period) {
    if (n == last_) return balance_;
    if (n <= terms_.interest_only_periods) return 0;
    if (payment_due_) {
      payment_ = fixed_payment_ > 0
                     ? fixed_payment_
                     : PaymentFor(terms_, balance_, rate_, terms_.term_periods - n + 1);
      annuity_ = fixed_payment_ == 0;
      payment_due_ = false;
    }
    if (payment_ < period.interest) {
      throw PlanRefused("the payment " + GroupedCentsText(payment_) +
                        " does not cover the interest " + GroupedCentsText(period.interest) +
                        " of payment " + std::to_string(n) + " (" + IsoDateText(period.date) + ")");
    }
    return std::min(payment_ - period.interest, balance_);
  }

  // Every extra of the period, each capped by what is left of the balance; the lump sums' part.
  Cents PayExtras(PlanPeriod& period, year_month month, Cents& left) {
    for (const RecurringExtra& extra : terms_.extras) {
      if ((!extra.first || *extra.first <= month) && (!extra.last || month <= *extra.last)) {
        period.extra += Capped(extra.amount, left);
      }
    }
    if (previous_month_ != month) {
      for (const YearlyExtra& extra : terms_.yearly_extras) {
        if (extra.month == period.date.month()) period.extra += Capped(extra.amount, left);
      }
    }
    Cents lump_paid = 0;
    for (; next_lump_ < lump_sums_.size() && lump_sums_[next_lump_].date <= period.date;
         ++next_lump_) {
      lump_paid += Capped(lump_sums_[next_lump_].amount, left);
    }
    period.extra += lump_paid;
    return lump_paid;
  }

  const PlanTerms& terms_;
  const PmiStop pmi_stop_;
  const int per_year_;
  const int last_;
  const std::vector<RateChange> rate_changes_;
  const std::vector<LumpSum> lump_sums_;
  const Cents escrow_;
  const Cents pmi_;
  Cents balance_;
  DecimalRate rate_;
  RateFraction periodic_rate_;
  Cents fixed_payment_;      // 0: none
  bool payment_due_ = true;  // the scheduled payment is (re)computed at the next amortizing period
  Cents payment_ = 0;
  bool annuity_ = false;  // the payment in force amortizes the balance by the term's end
  std::size_t next_rate_change_ = 0;
  std::size_t next_lump_ = 0;
  // The month of the period before; none before the first (no period falls in month 0).
  year_month previous_month_{year{0}, month{0}};
};

std::vector<PlanPeriod> Periods(const PlanTerms& terms, PmiStop pmi_stop, bool& last_is_new) {
  Ledger ledger(terms, pmi_stop);
  std::vector<PlanPeriod> periods;
  periods.reserve(static_cast<std::size_t>(ledger.Last()));
  // Filled in place: a period built aside and copied in was a third of the ledger's time (its
  // fields stored one by one, then read back sixteen bytes at a time).
  for (int n = 1; n <= ledger.Last() && ledger.Period(n, periods.emplace_back()); ++n) {
  }
  last_is_new = ledger.LastIsNew(periods.back().n);
  return periods;
}

// The loan as its note schedules it: the same terms without the extras the borrower adds. None
// where that schedule is refused (a fixed payment that the extras alone made enough): its 78 %
// is then never reached.
std::vector<PlanPeriod> OriginalSchedule(const PlanTerms& terms) {
  PlanTerms original = terms;
  original.extras.clear();
  original.yearly_extras.clear();
  original.lump_sums.clear();
  original.pmi.reset();
  bool last_is_new = false;
  try {
    return Periods(original, {}, last_is_new);
  } catch (const PlanRefused&) {
    return {};
  }
}

}  // namespace

ScenarioPlan ComputeScenario(const Scenario& scenario) {
  const PlanTerms& terms = scenario.terms;
  CheckTerms(terms);
  const bool extras =
      !terms.extras.empty() || !terms.yearly_extras.empty() || !terms.lump_sums.empty();
  std::vector<PlanPeriod> original;
  if (terms.pmi && extras) original = OriginalSchedule(terms);
  PmiStop pmi_stop;
  if (terms.pmi && terms.pmi_until != PmiUntil::Actual78) {
    pmi_stop.before = MidpointFirstOfMonth(terms);
    if (terms.pmi_until == PmiUntil::Request) pmi_stop.percent = 80;
    // Without extras the original schedule is the actual one: PMI stops as on 78 % of it.
    if (terms.pmi_until == PmiUntil::Automatic && extras) {
      // The periods that open above 78 % on the original schedule, however the extras go (all
      // of them where that schedule is refused).
      pmi_stop.percent = 0;
    }
    if (pmi_stop.percent == 0 && !original.empty()) {
      pmi_stop.through = static_cast<int>(
          std::find_if(original.begin(), original.end(),
                       [&terms](const PlanPeriod& period) {
                         return static_cast<__int128>(period.opening_balance) * 100 <=
                                static_cast<__int128>(*terms.home_value) * 78;
                       }) -
          original.begin());
    }
  }
  ScenarioPlan plan{scenario.name, terms, {}, {}};
  bool last_is_new = false;
  plan.periods = Periods(terms, pmi_stop, last_is_new);
  plan.summary = SummaryOf(plan.periods, last_is_new);
  if (terms.pmi) {
    const auto date_of = [](const PlanPeriod* period) {
      return period ? std::optional(period->date) : std::nullopt;
    };
    plan.summary.pmi_request_date = date_of(ReachedShare(plan.periods, *terms.home_value, 80));
    plan.summary.pmi_automatic_date =
        date_of(ReachedShare(extras ? original : plan.periods, *terms.home_value, 78));
    plan.summary.pmi_final_date = MidpointFirstOfMonth(terms);
  }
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
