/*
 * Turns the running sums that Add gathers into the disclosure's figures. The builder holds the
 * terms by reference, so they must outlive it, and Close changes nothing in it.
 */
#include "plan/disclosure.h"

#include <algorithm>

#include "plan/annual_percentage_rate.h"
#include "plan/period_dates.h"
#include "plan/plan_checks.h"

namespace vantrel::plan {

namespace {

using namespace std::chrono;

// `part` in percent of `whole`, in thousandths rounded half up.
DecimalRate PercentOf(Cents part, Cents whole) {
  // Scaled in 128 bits, as large amounts times 100,000 overflow 64. One part of three gives
  // (200,000 + 3) / 6 = 33,333, or 33.333 %. `whole` must not be zero.
  const __int128 scaled = static_cast<__int128>(part) * 100'000;
  const __int128 twice_whole = static_cast<__int128>(whole) * 2;
  return {static_cast<std::int64_t>((scaled * 2 + whole) / twice_whole), 3};
}

year_month_day FiveYearsOn(year_month_day date) {
  const year_month later = year_month(date.year(), date.month()) + years(5);
  // A day the later month lacks becomes its last: 29 February 2024 gives 28 February 2029.
  return later / std::min(date.day(), (later / last).day());
}

}  // namespace

bool HasCosts(const PlanTerms& terms) {
  if (terms.refinance) return false;
  return terms.points || terms.fees != 0 || terms.closing_costs != 0 || terms.closing;
}

DisclosureBuilder::DisclosureBuilder(const PlanTerms& terms)
    : terms_(terms), five_years_(FiveYearsOn(terms.start)) {
  payments_.reserve(static_cast<std::size_t>(LastPeriod(terms)));
}

Disclosure DisclosureBuilder::Close() const {
  // Points and fees lower the amount financed and raise the finance charge by the same sum;
  // closing costs enter the five-year payments alone.
  const Cents prepaid = PointsCents(terms_) + terms_.fees;
  Disclosure disclosure;
  disclosure.amount_financed = terms_.amount - prepaid;
  disclosure.finance_charge = interest_ + prepaid + pmi_;
  for (const Cents payment : payments_) disclosure.total_of_payments += payment;
  disclosure.apr = AnnualPercentageRate(disclosure.amount_financed, payments_,
                                        FirstPeriodOf(terms_), PeriodsPerYear(terms_.period));
  disclosure.tip = PercentOf(interest_, terms_.amount);
  disclosure.paid_in_5_years = paid_in_5_years_ + prepaid + terms_.closing_costs;
  disclosure.principal_in_5_years = principal_in_5_years_;
  return disclosure;
}

}  // namespace vantrel::plan
