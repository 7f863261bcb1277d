#include "plan/period_dates.h"

#include <algorithm>

namespace vantrel::plan {

using namespace std::chrono;

int PeriodsPerYear(Period period) {
  switch (period) {
    case Period::Biweekly:
      return 26;
    case Period::Weekly:
      return 52;
    case Period::Monthly:
      break;
  }
  return 12;
}

int LastPeriod(const PlanTerms& terms) {
  return terms.balloon_period > 0 ? terms.balloon_period : terms.term_periods;
}

year_month_day PeriodDate(year_month_day start, Period period, int n) {
  if (period == Period::Monthly) {
    // Always from the start's day, so that 31 January, 28 February comes back to 31 March.
    const year_month month = year_month(start.year(), start.month()) + months(n - 1);
    return month / std::min(start.day(), (month / last).day());
  }
  const int step = period == Period::Weekly ? 7 : 14;
  return sys_days(start) + days(static_cast<long>(step) * (n - 1));
}

int WholeMonthsBetween(year_month_day from, year_month_day to) {
  int whole = static_cast<int>(
      (year_month(to.year(), to.month()) - year_month(from.year(), from.month())).count());
  if (whole > 0 && to.day() < from.day()) --whole;
  if (whole < 0 && to.day() > from.day()) ++whole;
  return whole;
}

}  // namespace vantrel::plan
