#include "plan/ledger.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>

#include "plan/annuity_payment.h"
#include "plan/arm_rates.h"
#include "plan/cents_text.h"
#include "plan/disclosure.h"
#include "plan/period_dates.h"
#include "plan/periodic_rate.h"
#include "plan/plan_checks.h"
#include "plan/plan_refused.h"
#include "plan/refinance.h"

namespace vantrel::plan {

namespace {

using namespace std::chrono;

// A charge of the escrow spread over the periods of a year, rounded half up.
Cents ChargePerPeriod(const std::optional<Charge>& charge, int per_year) {
  if (!charge) return 0;
  const Cents yearly = charge->per == Charge::Per::Month ? charge->amount * 12 : charge->amount;
  return HalfUpQuotient(yearly, per_year);
}

// The scheduled payment for `balance` at `rate` (`periodic` a period) over `periods_left`: the
// annuity, or for accelerated biweekly payments half the monthly annuity over the months those
// periods span.
Cents PaymentFor(const PlanTerms& terms, Cents balance, DecimalRate rate, RateFraction periodic,
                 int periods_left) {
  if (!terms.accelerated) return AnnuityPayment(balance, periodic, periods_left);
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

// A dated list in order of date, items of one date in the order given: the terms' own list where
// it is given in order (most are), else a sorted copy of it. Not copied itself, as it may point
// into its own copy.
template <typename Item>
class ByDate {
 public:
  explicit ByDate(const std::vector<Item>& items) : items_(items) {
    const auto earlier = [](const Item& a, const Item& b) { return a.date < b.date; };
    if (std::is_sorted(items.begin(), items.end(), earlier)) return;
    sorted_ = items;
    std::stable_sort(sorted_.begin(), sorted_.end(), earlier);
    items_ = sorted_;
  }
  ByDate(const ByDate&) = delete;
  ByDate& operator=(const ByDate&) = delete;

  std::size_t Size() const { return items_.size(); }
  const Item& operator[](std::size_t i) const { return items_[i]; }

 private:
  std::vector<Item> sorted_;
  std::span<const Item> items_;
};

// Which periods PMI is charged in: while the opening balance is above `percent` % of the home's
// value (0: any balance), in periods up to `through`, and dated before `before`.
struct PmiStop {
  int percent = 78;
  int through = std::numeric_limits<int>::max();
  std::optional<year_month_day> before;
};

bool AtMostShare(Cents balance, Cents value, int percent) {
  return static_cast<__int128>(balance) * 100 <= static_cast<__int128>(value) * percent;
}

// The first of the month after the date of the term's middle payment.
year_month_day MidpointFirstOfMonth(const PlanTerms& terms) {
  PeriodDates dates(terms.start, terms.period);
  year_month_day middle = dates.Next();
  for (int n = 2; n <= (terms.term_periods + 1) / 2; ++n) middle = dates.Next();
  return (year_month(middle.year(), middle.month()) + months(1)) / 1;
}

// The summary's figures, a period at a time, then closed once the last is known. The summary
// itself is made only at the close: held here while the periods are added, it made the builder
// too large for the compiler to keep its running figures in registers (the summary has lists and
// optional parts), and they went through memory every period.
class SummaryBuilder {
 public:
  // `automatic_on_actual`: the original schedule is the actual one (no extras), so its 78 % date
  // is read from these periods.
  // The payment changes are gathered in `changes`, the walk's own: no member's address is taken,
  // so that the running figures can stay out of memory from one period to the next.
  SummaryBuilder(const PlanTerms& terms, bool automatic_on_actual,
                 std::vector<PaymentChange>& changes)
      : pmi_(terms.pmi.has_value()),
        home_value_(terms.home_value.value_or(0)),
        automatic_on_actual_(automatic_on_actual),
        changes_(changes) {}

  [[gnu::always_inline]] void Add(const PlanPeriod& period) {
    const Cents payment = period.interest + period.principal;
    if (payments_++ == 0) {
      first_payment_ = payment;
      first_rate_ = period.rate;
      outlay_ = payment + period.escrow + period.pmi;
    } else if (payment != previous_payment_) {
      changes_.push_back({period.n, period.date, payment, period.rate});
    }
    payment_before_ = previous_payment_;
    previous_payment_ = payment;
    principal_before_ = principal_before_ || principal_in_previous_;
    principal_in_previous_ = period.principal != 0 || period.extra != 0;
    interest_ += period.interest;
    principal_ += period.principal;
    extra_ += period.extra;
    escrow_ += period.escrow;
    pmi_paid_ += period.pmi;
    if (period.pmi > 0) last_pmi_date_ = period.date;
    if (pmi_) {
      if (!pmi_request_date_ && AtMostShare(period.balance, home_value_, 80)) {
        pmi_request_date_ = period.date;
      }
      if (automatic_on_actual_ && !pmi_automatic_date_ &&
          AtMostShare(period.balance, home_value_, 78)) {
        pmi_automatic_date_ = period.date;
      }
    }
  }

  // `last_is_new`: the last period's payment is a new one rather than an annuity's remainder,
  // which is no change.
  PlanSummary Close(bool last_is_new, year_month_day payoff_date) {
    if (!changes_.empty() && changes_.back().n == payments_ &&
        !(last_is_new && previous_payment_ > payment_before_)) {
      changes_.pop_back();
    }
    PlanSummary summary;
    summary.payments = payments_;
    summary.payoff_date = payoff_date;
    summary.payment = first_payment_;
    summary.rate = first_rate_;
    summary.outlay = outlay_;
    summary.payment_changes = std::move(changes_);
    summary.interest_only = payments_ > 1 && !principal_before_;
    summary.total_interest = interest_;
    summary.total_principal = principal_;
    summary.total_extra = extra_;
    summary.total_paid = principal_ + extra_ + interest_;
    summary.total_escrow = escrow_;
    summary.total_pmi = pmi_paid_;
    summary.last_pmi_date = last_pmi_date_;
    summary.pmi_request_date = pmi_request_date_;
    summary.pmi_automatic_date = pmi_automatic_date_;
    summary.total_outlay = summary.total_paid + escrow_ + pmi_paid_;
    return summary;
  }

 private:
  const bool pmi_;
  const Cents home_value_;
  const bool automatic_on_actual_;
  std::vector<PaymentChange>& changes_;
  int payments_ = 0;
  Cents first_payment_ = 0;
  DecimalRate first_rate_;
  Cents outlay_ = 0;
  Cents interest_ = 0;
  Cents principal_ = 0;
  Cents extra_ = 0;
  Cents escrow_ = 0;
  Cents pmi_paid_ = 0;
  std::optional<year_month_day> last_pmi_date_;
  std::optional<year_month_day> pmi_request_date_;
  std::optional<year_month_day> pmi_automatic_date_;
  Cents previous_payment_ = 0;
  Cents payment_before_ = 0;            // the scheduled payment of the period before the last added
  bool principal_before_ = false;       // principal paid before the last period added
  bool principal_in_previous_ = false;  // principal paid in the last period added
};

// A payment that does not cover a period's interest: out of line, so that the period's steps
// stay small enough to be inlined.
[[noreturn]] [[gnu::noinline]] void RefuseShortPayment(Cents payment, const PlanPeriod& period) {
  throw PlanRefused("the payment " + GroupedCentsText(payment) + " does not cover the interest " +
                    GroupedCentsText(period.interest) + " of payment " + std::to_string(period.n) +
                    " (" + IsoDateText(period.date) + ")");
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
        interest_(PeriodicRate(rate_, per_year_), terms.interest_rounding),
        fixed_payment_(terms.payment.value_or(0)),
        dates_(terms.start, terms.period) {}

  int Last() const { return last_; }

  // Whether the last period's payment is a new one rather than an annuity's remainder: a
  // balloon before the term's end, or after interest alone or a fixed payment.
  bool LastIsNew(int paid_in) const {
    return !annuity_ || (paid_in == terms_.balloon_period && paid_in < terms_.term_periods);
  }

  // Fills period `n` in place, every member of it, so that a walk that keeps no period can fill
  // the same one again; the periods in turn from 1; false once the balance is paid off.
  // Inlined into each walk, where the period is known apart from the ledger's state, so that the
  // state stays in registers across the period's stores.
  [[gnu::always_inline]] bool Period(int n, PlanPeriod& period) {
    // The date is used from a local: read back from the period, where its parts are stored
    // apart, it waited on those stores every period.
    const std::uint32_t date_bits = dates_.NextBits();
    const auto date = std::bit_cast<year_month_day>(date_bits);
    period.n = n;
    // Stored as the bits it was made from: stored from the date's parts, it was put together in
    // memory and read back whole, which waited on the parts' stores.
    std::memcpy(static_cast<void*>(&period.date), &date_bits, sizeof date_bits);
    const year_month month(date.year(), date.month());
    TakeRateChanges(date);
    period.rate = rate_;
    period.opening_balance = balance_;
    period.interest = interest_.Of(balance_);
    period.principal = ScheduledPrincipal(n, period);
    Cents left = balance_ - period.principal;
    Cents extra = 0;
    const Cents lump_paid = PayExtras(date, date_bits, month, left, extra);
    period.extra = extra;
    period.balance = left;
    period.escrow = escrow_;
    period.pmi = terms_.pmi && n <= pmi_stop_.through &&
                         (!pmi_stop_.before || date < *pmi_stop_.before) &&
                         !AtMostShare(period.opening_balance, *terms_.home_value, pmi_stop_.percent)
                     ? pmi_
                     : 0;
    if (left == 0) return false;
    balance_ = left;
    previous_month_ = date_bits & kYearMonthBits;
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
         next_rate_change_ < rate_changes_.Size() && rate_changes_[next_rate_change_].date <= date;
         ++next_rate_change_) {
      rate_ = rate_changes_[next_rate_change_].rate;
      changed = true;
    }
    if (!changed) return;
    interest_ = RateShare(PeriodicRate(rate_, per_year_), terms_.interest_rounding);
    RecomputePayment();
  }

  // The last period takes the whole balance; an interest-only period none; the others the
  // scheduled payment less the interest, refused where the payment does not cover it.
  Cents ScheduledPrincipal(int n, const PlanPeriod& period) {
    if (n == last_) return balance_;
    if (n <= terms_.interest_only_periods) return 0;
    if (payment_due_) {
      payment_ = fixed_payment_ > 0 ? fixed_payment_
                                    : PaymentFor(terms_, balance_, rate_, interest_.Rate(),
                                                 terms_.term_periods - n + 1);
      annuity_ = fixed_payment_ == 0;
      payment_due_ = false;
    }
    if (payment_ < period.interest) {
      RefuseShortPayment(payment_, period);
    }
    return std::min(payment_ - period.interest, balance_);
  }

  // Every extra of the period, each capped by what is left of the balance; the lump sums' part.
  Cents PayExtras(year_month_day date, std::uint32_t date_bits, year_month month, Cents& left,
                  Cents& paid) {
    for (const RecurringExtra& extra : terms_.extras) {
      if ((!extra.first || *extra.first <= month) && (!extra.last || month <= *extra.last)) {
        paid += Capped(extra.amount, left);
      }
    }
    if (previous_month_ != (date_bits & kYearMonthBits)) {
      for (const YearlyExtra& extra : terms_.yearly_extras) {
        if (extra.month == date.month()) paid += Capped(extra.amount, left);
      }
    }
    Cents lump_paid = 0;
    for (; next_lump_ < lump_sums_.Size() && lump_sums_[next_lump_].date <= date; ++next_lump_) {
      lump_paid += Capped(lump_sums_[next_lump_].amount, left);
    }
    paid += lump_paid;
    return lump_paid;
  }

  const PlanTerms& terms_;
  const PmiStop pmi_stop_;
  const int per_year_;
  const int last_;
  const ByDate<RateChange> rate_changes_;
  const ByDate<LumpSum> lump_sums_;
  const Cents escrow_;
  const Cents pmi_;
  Cents balance_;
  DecimalRate rate_;
  RateShare interest_;       // the period's interest on a balance at rate_
  Cents fixed_payment_;      // 0: none
  bool payment_due_ = true;  // the scheduled payment is (re)computed at the next amortizing period
  Cents payment_ = 0;
  bool annuity_ = false;  // the payment in force amortizes the balance by the term's end
  std::size_t next_rate_change_ = 0;
  std::size_t next_lump_ = 0;
  // The year and month bits of the period before's date (see PeriodDates::NextBits); none before
  // the first (no period falls in month 0). Kept as bits, not as a year_month put together in
  // memory from the date's parts.
  static constexpr std::uint32_t kYearMonthBits = 0xffffff;
  std::uint32_t previous_month_ = 0;
  PeriodDates dates_;
};

bool HasExtras(const PlanTerms& terms) {
  return !terms.extras.empty() || !terms.yearly_extras.empty() || !terms.lump_sums.empty();
}

// The loan as its note schedules it (the same terms without the extras the borrower adds): how
// many periods open above 78 % of the home's value, and the first that ends at most at 78 %.
// None where that schedule is refused (a fixed payment that only the extras made enough).
struct OriginalSchedule {
  std::optional<int> opening_above;
  std::optional<year_month_day> reached;
};

OriginalSchedule OriginalScheduleOf(const PlanTerms& terms) {
  PlanTerms original = terms;
  original.extras.clear();
  original.yearly_extras.clear();
  original.lump_sums.clear();
  original.pmi.reset();
  OriginalSchedule schedule;
  try {
    Ledger ledger(original, {});
    int above = 0;
    bool more = true;
    for (int n = 1; more && n <= ledger.Last(); ++n) {
      PlanPeriod period;
      more = ledger.Period(n, period);
      if (above == n - 1 && !AtMostShare(period.opening_balance, *terms.home_value, 78)) ++above;
      if (!schedule.reached && AtMostShare(period.balance, *terms.home_value, 78)) {
        schedule.reached = period.date;
      }
    }
    schedule.opening_above = above;
  } catch (const PlanRefused&) {
    schedule.reached.reset();
  }
  return schedule;
}

// The rule PMI is charged by, and the original schedule's date where the extras make it differ
// from the actual one.
struct PmiRule {
  PmiStop stop;
  std::optional<year_month_day> automatic_date;
};

PmiRule PmiRuleOf(const PlanTerms& terms) {
  PmiRule rule;
  if (!terms.pmi || !HasExtras(terms)) {
    if (terms.pmi && terms.pmi_until != PmiUntil::Actual78) {
      rule.stop.before = MidpointFirstOfMonth(terms);
      if (terms.pmi_until == PmiUntil::Request) rule.stop.percent = 80;
    }
    return rule;
  }
  const OriginalSchedule original = OriginalScheduleOf(terms);
  rule.automatic_date = original.reached;
  if (terms.pmi_until == PmiUntil::Actual78) return rule;
  rule.stop.before = MidpointFirstOfMonth(terms);
  if (terms.pmi_until == PmiUntil::Request) {
    rule.stop.percent = 80;
  } else {
    // The periods that open above 78 % on the original schedule, however the extras go (all of
    // them where that schedule is refused).
    rule.stop.percent = 0;
    if (original.opening_above) rule.stop.through = *original.opening_above;
  }
  return rule;
}

std::optional<Disclosure> ContractDisclosure(const PlanTerms& terms);

// Walks the ledger of checked terms, filling each period where `slot` says; the summary.
template <typename Slot>
PlanSummary Walk(const PlanTerms& terms, Slot slot, bool disclosed = true) {
  const PmiRule rule = PmiRuleOf(terms);
  Ledger ledger(terms, rule.stop);
  const bool extras = HasExtras(terms);
  std::vector<PaymentChange> changes;
  SummaryBuilder summary(terms, !extras, changes);
  // Without extras these periods are the contract's schedule.
  std::optional<DisclosureBuilder> disclosure;
  if (disclosed && !extras) disclosure.emplace(terms);
  bool more = true;
  int n = 1;
  const PlanPeriod* last = nullptr;
  for (; more && n <= ledger.Last(); ++n) {
    PlanPeriod& period = slot();
    more = ledger.Period(n, period);
    summary.Add(period);
    if (disclosure) disclosure->Add(period);
    last = &period;
  }
  // The payoff date read once from the last period (there is one: the terms are checked), not
  // copied from each as it is added (see Period).
  PlanSummary closed = summary.Close(ledger.LastIsNew(n - 1), last->date);
  if (terms.pmi) {
    if (extras) closed.pmi_automatic_date = rule.automatic_date;
    closed.pmi_final_date = MidpointFirstOfMonth(terms);
  }
  if (disclosed) closed.disclosure = disclosure ? disclosure->Close() : ContractDisclosure(terms);
  return closed;
}

// An adjustable rate's plan is the plan of the same terms with its resets as rate changes, and
// its rate path. Out of line: every other plan's walk stays as it was.
[[gnu::noinline]] ScenarioPlan ComputeAdjustable(const Scenario& scenario) {
  const std::vector<ArmReset> resets = ArmResets(scenario.terms);
  ScenarioPlan plan = ComputeScenario({scenario.name, WithResetRates(scenario.terms, resets)});
  plan.terms = scenario.terms;
  AddRatePath(scenario.terms, resets, plan.summary);
  return plan;
}

[[gnu::noinline]] PlanSummary SummarizeAdjustable(const Scenario& scenario) {
  const std::vector<ArmReset> resets = ArmResets(scenario.terms);
  PlanSummary summary = SummarizeScenario({scenario.name, WithResetRates(scenario.terms, resets)});
  AddRatePath(scenario.terms, resets, summary);
  return summary;
}

// The disclosure of the contract's schedule: the terms without the borrower's extras.
std::optional<Disclosure> ContractDisclosure(const PlanTerms& terms) {
  PlanTerms contract = terms;
  contract.extras.clear();
  contract.yearly_extras.clear();
  contract.lump_sums.clear();
  PlanPeriod period;
  try {
    return Walk(contract, [&period]() -> PlanPeriod& { return period; }).disclosure;
  } catch (const PlanRefused&) {
    return std::nullopt;
  }
}

}  // namespace

ScenarioPlan ComputeScenario(const Scenario& scenario) {
  CheckTerms(scenario.terms);
  if (scenario.terms.arm) return ComputeAdjustable(scenario);
  ScenarioPlan plan{scenario.name, scenario.terms, {}, {}};
  plan.periods.reserve(static_cast<std::size_t>(LastPeriod(scenario.terms)));
  // Filled in place: a period built aside and copied in was a third of the ledger's time (its
  // fields stored one by one, then read back sixteen bytes at a time).
  plan.summary =
      Walk(scenario.terms, [&plan]() -> PlanPeriod& { return plan.periods.emplace_back(); });
  return plan;
}

PlanSummary SummarizeScenario(const Scenario& scenario, bool disclosed) {
  CheckTerms(scenario.terms);
  if (scenario.terms.arm) return SummarizeAdjustable(scenario);
  PlanPeriod period;
  return Walk(
      scenario.terms, [&period]() -> PlanPeriod& { return period; }, disclosed);
}

Plan ComputePlan(const std::vector<Scenario>& scenarios, KeptPeriods kept) {
  Plan plan;
  plan.scenarios.reserve(scenarios.size());
  for (const Scenario& scenario : scenarios) {
    try {
      if (scenario.terms.refinance) {
        plan.scenarios.push_back(ComputeRefinance(scenarios.front(), scenario, kept));
      } else if (kept == KeptPeriods::None) {
        plan.scenarios.push_back({scenario.name, scenario.terms, {}, SummarizeScenario(scenario)});
      } else {
        plan.scenarios.push_back(ComputeScenario(scenario));
      }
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
