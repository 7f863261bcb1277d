/*
 * Walks a plan's terms in a fixed order and throws PlanRefused at the first rule that fails, so a
 * person sees one reason at a time. Nothing is changed or kept between calls. CheckTerms drives
 * the small helpers, and later checks lean on earlier ones: ranges are settled before they are
 * multiplied, and dates are known to be real before they are compared. PointsCents also serves
 * callers outside, and the check of the closing costs uses it once the amount and the points are
 * in range.
 */
#include "plan/plan_checks.h"

#include <string>

#include "plan/arm_rates.h"
#include "plan/cents_text.h"
#include "plan/period_dates.h"
#include "plan/plan_refused.h"

namespace vantrel::plan {

namespace {

// The message is made only for terms that are refused: checking costs nothing otherwise.
template <typename Message>
void Require(bool holds, Message message) {
  if (!holds) throw PlanRefused(std::string(message()));
}

// The sign is tested before the upper limit, and kMaxCents itself is accepted. `zero_allowed`
// separates sums that may be absent, such as fees, from those a plan can't do without, such as the
// amount.
void CheckMoney(Cents cents, const char* what, bool zero_allowed) {
  Require(zero_allowed ? cents >= 0 : cents > 0, [&] {
    return std::string(what) + " must be " + (zero_allowed ? "0.00 or more" : "more than 0.00") +
           ", not " + GroupedCentsText(cents);
  });
  Require(cents <= kMaxCents, [&] {
    return std::string(what) + " " + GroupedCentsText(cents) + " is more than " +
           GroupedCentsText(kMaxCents);
  });
}

// Callers pass at most nine places, so even the result times 100 is 10^11 and fits easily in 64
// bits.
std::int64_t PowerOfTen(int places) {
  std::int64_t power = 1;
  for (int place = 0; place < places; ++place) power *= 10;
  return power;
}

// A percentage a year, from 0 to 100 with at most nine decimals.
void CheckRate(DecimalRate rate, const char* what) {
  // The places come first because the power of ten below is computed from them.
  Require(rate.places >= 0 && rate.places <= 9,
          [&] { return std::string(what) + " has more than nine decimals"; });
  Require(rate.digits >= 0,
          [&] { return std::string(what) + " " + RateText(rate) + " % is below 0 %"; });
  // 100 % in the rate's own scale, which keeps the comparison in whole numbers: 6.25 is {625, 2},
  // so 625 is compared with 10,000.
  const std::int64_t hundred = PowerOfTen(rate.places) * 100;
  Require(rate.digits <= hundred,
          [&] { return std::string(what) + " " + RateText(rate) + " % is above 100 %"; });
}

void CheckCharge(const std::optional<Charge>& charge, const char* what) {
  if (charge) CheckMoney(charge->amount, what, true);
}

// Called last by CheckTerms, because it computes with an amount and compares with a first payment
// date that must already have been checked.
void CheckCosts(const PlanTerms& terms) {
  if (terms.points) {
    CheckRate(*terms.points, "the points");
    // CheckRate accepts exactly 100 %, but points of 100 % would use up the whole amount, so the
    // bound is strict here: {100, 0} gives 100 < 100 and is refused.
    Require(terms.points->digits < PowerOfTen(terms.points->places) * 100, [&] {
      return "the points " + RateText(*terms.points) + " % are not below 100 % of the amount";
    });
  }
  CheckMoney(terms.fees, "the fees", true);
  CheckMoney(terms.closing_costs, "the closing costs", true);
  // Must precede the comparison below, which means something only for a real date. A closing on
  // the day of the first payment is refused too.
  Require(!terms.closing || terms.closing->ok(), [&] { return "the closing date is not a date"; });
  Require(!terms.closing || *terms.closing < terms.start, [&] {
    return "the closing on " + IsoDateText(*terms.closing) +
           " is not before the first payment on " + IsoDateText(terms.start);
  });
  // What is lent less what is paid for it at closing must leave something financed.
  const Cents prepaid = PointsCents(terms) + terms.fees;
  // Equality is refused as well. For 300,000.00 with 1 point and fees of 500.00, prepaid is
  // 350,000 cents against 30,000,000. The closing costs are left out, as they are not finance
  // charges.
  Require(prepaid < terms.amount, [&] {
    return "the points and fees (" + GroupedCentsText(prepaid) + ") leave nothing of the amount " +
           GroupedCentsText(terms.amount) + " financed";
  });
}

}  // namespace

void CheckTerms(const PlanTerms& terms) {
  CheckMoney(terms.amount, "the amount", false);
  CheckRate(terms.rate, "the rate");
  Require(terms.start.ok(), [&] { return "the first payment's date is not a date"; });
  const int per_year = PeriodsPerYear(terms.period);
  Require(terms.term_periods >= 1, [&] { return "the term must be at least one payment"; });
  // The limit counts periods, not years: with 12 periods a year it is 50 x 12 = 600 payments.
  Require(terms.term_periods <= kMaxYears * per_year, [&] {
    return "the term of " + std::to_string(terms.term_periods) + " payments is longer than " +
           std::to_string(kMaxYears) + " years (" + std::to_string(kMaxYears * per_year) +
           " payments)";
  });
  if (terms.accelerated) {
    Require(terms.period == Period::Biweekly,
            [&] { return "accelerated payments are biweekly only"; });
    Require(!terms.payment,
            [&] { return "accelerated payments are half the monthly payment: give no payment"; });
  }
  if (terms.payment) CheckMoney(*terms.payment, "the payment", false);
  for (const RecurringExtra& extra : terms.extras) {
    CheckMoney(extra.amount, "an extra payment", true);
    Require(!extra.first || extra.first->ok(),
            [&] { return "an extra payment's first month is not a month"; });
    Require(!extra.last || extra.last->ok(),
            [&] { return "an extra payment's last month is not a month"; });
    // Equal months are accepted and mean an extra in that one month. An open end has nothing to
    // compare.
    Require(!extra.first || !extra.last || *extra.first <= *extra.last,
            [&] { return "an extra payment's first month is after its last"; });
  }
  for (const YearlyExtra& extra : terms.yearly_extras) {
    CheckMoney(extra.amount, "a yearly extra payment", true);
    Require(extra.month.ok(), [&] { return "a yearly extra payment's month is not a month"; });
  }
  for (const LumpSum& lump : terms.lump_sums) {
    CheckMoney(lump.amount, "a lump sum", true);
    Require(lump.date.ok(), [&] { return "a lump sum's date is not a date"; });
  }
  for (const RateChange& change : terms.rate_changes) {
    CheckRate(change.rate, "a changed rate");
    Require(change.date.ok(), [&] { return "a rate change's date is not a date"; });
  }
  // Strictly fewer, so at least one payment is left that is not interest alone. A term of one
  // payment therefore takes only 0 here.
  Require(terms.interest_only_periods >= 0 && terms.interest_only_periods < terms.term_periods,
          [&] {
            return "the interest-only payments (" + std::to_string(terms.interest_only_periods) +
                   ") must be fewer than the term's " + std::to_string(terms.term_periods);
          });
  // 0 stands for no balloon, and a balloon on the term's very last payment is accepted.
  Require(terms.balloon_period >= 0 && terms.balloon_period <= terms.term_periods, [&] {
    return "the balloon payment (" + std::to_string(terms.balloon_period) +
           ") must fall within the term's " + std::to_string(terms.term_periods) + " payments";
  });
  // A fixed payment is scheduled only in an amortizing period before the last.
  Require(!terms.payment || terms.interest_only_periods + 1 < LastPeriod(terms), [&] {
    return "the payment " + GroupedCentsText(*terms.payment) + " is never used: " +
           (LastPeriod(terms) == 1 ? std::string("payment 1 takes the whole balance")
                                   : "every payment before the last is interest only");
  });
  CheckCharge(terms.tax, "the tax");
  CheckCharge(terms.insurance, "the insurance");
  CheckCharge(terms.hoa, "the HOA fee");
  if (terms.pmi) {
    CheckRate(*terms.pmi, "the PMI rate");
    Require(terms.home_value.has_value(), [&] { return "PMI needs the home's value"; });
  }
  // Checked on its own, so that a home value given without PMI is held to the same range.
  if (terms.home_value) CheckMoney(*terms.home_value, "the home's value", false);
  if (terms.arm) CheckArm(terms);
  CheckCosts(terms);
}

// Expects an amount and points already in range; without points the result is 0.
Cents PointsCents(const PlanTerms& terms) {
  if (!terms.points) return 0;
  // amount x digits / 10^places / 100, half up; the amount is at most 10^13 cents and the
  // points below 10^11, so the product stays inside 128 bits.
  const __int128 scale = static_cast<__int128>(PowerOfTen(terms.points->places)) * 100;
  const __int128 product = static_cast<__int128>(terms.amount) * terms.points->digits;
  // Doubling both sides adds half a unit without a fraction: 1 % of 12,350 cents is (24,700 + 100)
  // / 200 = 124, where plain division of 123.5 would give 123. This rounds half up only because
  // neither factor is negative.
  return static_cast<Cents>((product * 2 + scale) / (scale * 2));
}

}  // namespace vantrel::plan
