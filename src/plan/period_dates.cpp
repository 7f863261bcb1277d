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

year_month_day PeriodDate(year_month_day start, Period period, int n) {
  if (period == Period::Monthly) {
    // Always from the start's day, so that 31 January, 28 February comes back to 31 March.
    const year_month month = year_month(start.year(), start.month()) + months(n - 1);
    return month / std::min(start.day(), (month / last).day());
  }
  const int step = period == Period::Weekly ? 7 : 14;
  return sys_days(start) + days(static_cast<long>(step) * (n - 1));
}

}  // namespace vantrel::plan
