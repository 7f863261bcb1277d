#pragma once
// When each period of a plan falls due.
#include <chrono>

#include "plan/plan_terms.h"

namespace vantrel::plan {

int PeriodsPerYear(Period period);

// The date of period `n` (1 for the first, on `start`): monthly on the start's day of each month,
// clamped to the month's last day; biweekly and weekly 14 and 7 days apart.
std::chrono::year_month_day PeriodDate(std::chrono::year_month_day start, Period period, int n);

}  // namespace vantrel::plan
