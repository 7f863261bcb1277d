/*
 * Works out an adjustable rate's resets in whole billionths of a percent, so that caps, sums and
 * rounding are exact. CheckArm bounds the terms first, and ArmResets counts on those bounds: its
 * loop ends only because the months between resets are at least 1. ArmResets then walks the reset
 * dates and the payment periods side by side, each new rate starting from the one before.
 * WithResetRates puts the resulting list into a copy of the terms, and AddRatePath matches the
 * same list with the payment changes of a filled summary. The functions that read terms.arm do so
 * without testing it, so it must be set.
 */
#include "plan/arm_rates.h"

#include <algorithm>
#include <string>

#include "plan/cents_text.h"
#include "plan/period_dates.h"
#include "plan/plan_refused.h"

namespace vantrel::plan {

namespace {

using namespace std::chrono;

constexpr std::int64_t kBillion = 1'000'000'000;
constexpr std::int64_t kPoint = kBillion;  // one percentage point in billionths
constexpr std::int64_t kMostMargin = 20 * kPoint;
constexpr std::int64_t kMostCap = 20 * kPoint;
constexpr std::int64_t kMostRounding = kPoint;
constexpr int kMostFixedYears = 30;
constexpr int kMostResetMonths = 60;

// The message is an ordinary argument, so its text is built even when the condition holds.
void Require(bool holds, const std::string& message) {
  if (!holds) throw PlanRefused(message);
}

std::string Points(DecimalRate rate) {
  return RateText(rate) + " points";
}

// The reset's date on the calendar: `months` after the first payment, on its day (the month's
// last where it is shorter), as the monthly payments fall.
year_month_day MonthsAfter(year_month_day start, int months) {
  const year_month month = year_month(start.year(), start.month()) + std::chrono::months(months);
  const day last = year_month_day_last(month.year(), month_day_last(month.month())).day();
  return month / std::min(start.day(), last);
}

// The index in force on `date`: the last change dated on or before it, else the first index.
std::int64_t IndexOn(const ArmTerms& arm, year_month_day date) {
  DecimalRate index = arm.index;
  year_month_day latest = year_month_day(year::min(), January, day(1));
  for (const RateChange& change : arm.index_changes) {
    // The changes need no order: the latest date wins, and of two on the same date the one further
    // down the list.
    if (change.date <= date && change.date >= latest) {
      index = change.rate;
      latest = change.date;
    }
  }
  return Billionths(index);
}

// A non-negative rate to the nearest multiple of `step`, halves up.
std::int64_t RoundedToStep(std::int64_t rate, std::int64_t step) {
  // With a step of 0.125, 6.3125 is 50.5 steps and becomes 51 steps, 6.375. The step must be above
  // 0.
  return (2 * rate + step) / (2 * step) * step;
}

}  // namespace

std::int64_t Billionths(DecimalRate rate) {
  std::int64_t value = rate.digits;
  // 6.5 is digits 65 with 1 place, so eight tens make it 6,500,000,000.
  for (int place = rate.places; place < 9; ++place) value *= 10;
  return value;
}

DecimalRate RateOfBillionths(std::int64_t billionths) {
  DecimalRate rate{billionths, 9};
  while (rate.places > 0 && rate.digits % 10 == 0) {
    rate.digits /= 10;
    --rate.places;
  }
  return rate;
}

DecimalRate ArmCeiling(const PlanTerms& terms) {
  return RateOfBillionths(Billionths(terms.rate) + Billionths(terms.arm->lifetime_cap));
}

DecimalRate ArmFloor(const ArmTerms& arm) {
  // Without a floor of its own the rate stops at the margin, as if the index were 0.
  return arm.floor.value_or(arm.margin);
}

void CheckArm(const PlanTerms& terms) {
  const ArmTerms& arm = *terms.arm;
  Require(arm.fixed_years >= 1 && arm.fixed_years <= kMostFixedYears,
          "an adjustable rate's fixed years must be 1 to " + std::to_string(kMostFixedYears));
  Require(arm.reset_months >= 1 && arm.reset_months <= kMostResetMonths,
          "an adjustable rate's months between resets must be 1 to " +
              std::to_string(kMostResetMonths));
  Require(terms.rate_changes.empty(),
          "an adjustable rate's resets make its rate changes: give no rate change beside them");
  Require(!arm.worst_case || arm.index_changes.empty(),
          "the worst case leaves the index out: give no index change with it");
  Require(Billionths(arm.margin) <= kMostMargin,
          "the margin " + Points(arm.margin) + " is more than 20 points");
  for (const DecimalRate cap : {arm.first_cap, arm.later_cap, arm.lifetime_cap}) {
    Require(cap.digits >= 0 && Billionths(cap) <= kMostCap,
            "the cap " + Points(cap) + " is not from 0 to 20 points");
  }
  Require(Billionths(arm.first_cap) <= Billionths(arm.lifetime_cap) &&
              Billionths(arm.later_cap) <= Billionths(arm.lifetime_cap),
          "the first and later caps must be at most the lifetime cap " + Points(arm.lifetime_cap));
  Require(arm.rounding.digits > 0 && Billionths(arm.rounding) <= kMostRounding,
          "the rounding step " + RateText(arm.rounding) + " is not above 0 and at most 1");
  const DecimalRate ceiling = ArmCeiling(terms);
  Require(Billionths(ceiling) <= 100 * kPoint,
          "the start rate plus the lifetime cap, " + RateText(ceiling) + " %, is above 100 %");
  // ArmResets applies the floor after the ceiling, so a floor above the ceiling would push the
  // rate past it.
  Require(Billionths(ArmFloor(arm)) <= Billionths(ceiling),
          "the floor " + RateText(ArmFloor(arm)) +
              " % is above the start rate plus the lifetime cap (" + RateText(ceiling) + " %)");
}

std::vector<ArmReset> ArmResets(const PlanTerms& terms) {
  const ArmTerms& arm = *terms.arm;
  const std::int64_t ceiling = Billionths(ArmCeiling(terms));
  const std::int64_t floor = Billionths(ArmFloor(arm));
  const std::int64_t step = Billionths(arm.rounding);
  std::vector<ArmReset> resets;
  std::int64_t rate = Billionths(terms.rate);
  PeriodDates dates(terms.start, terms.period);
  year_month_day date = dates.Next();
  int n = 1;
  const int last = LastPeriod(terms);
  for (int months = 12 * arm.fixed_years;; months += arm.reset_months) {
    const year_month_day reset = MonthsAfter(terms.start, months);
    // n and date only move forward, as the resets come in date order.
    while (n < last && date < reset) {
      date = dates.Next();
      ++n;
    }
    // The last period is dated before this reset, so neither it nor a later one falls within the
    // term.
    if (date < reset) break;
    const std::int64_t cap = Billionths(resets.empty() ? arm.first_cap : arm.later_cap);
    // The index is read on the reset's calendar date, even where the period that takes the rate is
    // dated some days later.
    const std::int64_t target =
        arm.worst_case ? rate + cap
                       : RoundedToStep(IndexOn(arm, reset) + Billionths(arm.margin), step);
    // From 5 % with a cap of 2, a target of 8.375 gives 7 and a target of 2.5 gives 3, if ceiling
    // and floor lie outside these. The floor outranks the cap: a rate further below it than the
    // cap still rises to it.
    rate = std::max(std::min({target, rate + cap, ceiling}), std::max(rate - cap, floor));
    resets.push_back({n, date, RateOfBillionths(rate)});
  }
  Require(!resets.empty(), "the adjustable rate's first reset, " +
                               IsoDateText(MonthsAfter(terms.start, 12 * arm.fixed_years)) +
                               ", comes after the last payment (" + IsoDateText(date) + ")");
  return resets;
}

PlanTerms WithResetRates(const PlanTerms& terms, const std::vector<ArmReset>& resets) {
  PlanTerms rated = terms;
  rated.arm.reset();
  rated.rate_changes.clear();
  for (const ArmReset& reset : resets) rated.rate_changes.push_back({reset.rate, reset.date});
  return rated;
}

void AddRatePath(const PlanTerms& terms, const std::vector<ArmReset>& resets,
                 PlanSummary& summary) {
  summary.max_payment = summary.payment;
  summary.max_payment_date = terms.start;
  for (const PaymentChange& change : summary.payment_changes) {
    // Strictly greater, so a highest payment reached twice keeps its first date.
    if (change.payment > summary.max_payment) {
      summary.max_payment = change.payment;
      summary.max_payment_date = change.date;
    }
  }
  auto change = summary.payment_changes.begin();
  Cents payment = summary.payment;
  for (const ArmReset& reset : resets) {
    if (reset.n > summary.payments) break;
    // The iterator carries on from the previous reset, which needs the changes in period order. A
    // change in the reset's own period counts towards it.
    for (; change != summary.payment_changes.end() && change->n <= reset.n; ++change) {
      payment = change->payment;
    }
    summary.rate_path.push_back({reset.n, reset.date, reset.rate, payment});
  }
}

}  // namespace vantrel::plan
