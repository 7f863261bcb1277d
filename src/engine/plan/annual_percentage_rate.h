#pragma once
// The annual percentage rate by the actuarial method of Regulation Z's Appendix J: the rate per
// unit period at which the payments, discounted to the closing, equal the amount financed.
#include <span>

#include "plan/plan_terms.h"

namespace vantrel::plan {

// When the first payment falls after the closing: `whole` unit periods and `odd_days` of a
// unit period of `unit_days` days before them (a month counts as 30 days).
struct FirstPeriod {
  int whole = 0;
  int odd_days = 0;
  int unit_days = 30;
};

// The first period of a plan's terms, counted back from its first payment: whole months on the
// start's day (clamped to a month's end, as the ledger dates its periods), or whole 14 or 7
// days, then the days left to the closing.
FirstPeriod FirstPeriodOf(const PlanTerms& terms);

// The rate, in thousandths of a percent a year (`per_year` unit periods), at which `payments`
// (one a unit period, the first `first` after the closing) repay `amount_financed` advanced at
// the closing; rounded half up, the rounding checked exactly on integers (GMP), so the last
// place is never one off. Every payment is 0 or more and amount_financed above 0; an APR above
// a trillion percent (a few cents financed against the payments) is refused (PlanRefused).
DecimalRate AnnualPercentageRate(Cents amount_financed, std::span<const Cents> payments,
                                 FirstPeriod first, int per_year);

}  // namespace vantrel::plan
