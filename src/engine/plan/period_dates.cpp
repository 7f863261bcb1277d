/*
 * Turns a plan's terms into its period count, last period and closing date, counts whole months
 * between dates, and sets the state PeriodDates steps from.
 */
#include "plan/period_dates.h"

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

PeriodDates::PeriodDates(year_month_day start, Period period)
    : period_(period),
      start_day_(static_cast<unsigned>(start.day())),
      year_(static_cast<int>(start.year())),
      month_(static_cast<unsigned>(start.month())),
      day_(static_cast<unsigned>(start.day())) {}

year_month_day ClosingDate(const PlanTerms& terms) {
  if (terms.closing) return *terms.closing;
  if (terms.period == Period::Monthly) {
    // Through year_month, January steps back to December of the year before; a 31 March start
    // gives 28 or 29 February.
    const year_month before = year_month(terms.start.year(), terms.start.month()) - months(1);
    return before / std::min(terms.start.day(), (before / last).day());
  }
  return year_month_day(sys_days(terms.start) - days(terms.period == Period::Weekly ? 7 : 14));
}

int WholeMonthsBetween(year_month_day from, year_month_day to) {
  int whole = static_cast<int>(
      (year_month(to.year(), to.month()) - year_month(from.year(), from.month())).count());
  // Truncates toward zero: 31 January to 28 February is 1, cut to 0. The sign tests keep 0 at 0,
  // so 20 May to 10 May isn't -1.
  if (whole > 0 && to.day() < from.day()) --whole;
  if (whole < 0 && to.day() > from.day()) ++whole;
  return whole;
}

}  // namespace vantrel::plan
