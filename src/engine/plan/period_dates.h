#pragma once
// When each period of a plan falls due.
#include <chrono>

#include "plan/plan_terms.h"

namespace vantrel::plan {

int PeriodsPerYear(Period period);
// The number of the plan's last period as scheduled: the balloon's, or the term's last.
int LastPeriod(const PlanTerms& terms);

// The periods' dates in turn, the first on `start`: monthly on the start's day of each month,
// clamped to the month's last day; biweekly and weekly 14 and 7 days apart. One step a period,
// with no conversion through a count of days for the months.
class PeriodDates {
 public:
  PeriodDates(std::chrono::year_month_day start, Period period);
  std::chrono::year_month_day Next();

 private:
  Period period_;
  std::chrono::day day_;
  std::chrono::year_month month_;
  std::chrono::sys_days next_;
};

// Consummation: the closing date given, or one period before the first payment (monthly the
// start's day a month earlier, clamped to that month's last day).
std::chrono::year_month_day ClosingDate(const PlanTerms& terms);

// The whole months from `from` to `to`, negative when `to` is earlier; what is left of a month
// is not counted either way (1 March to 15 May is 2, to 25 December of the year before -2).
int WholeMonthsBetween(std::chrono::year_month_day from, std::chrono::year_month_day to);

}  // namespace vantrel::plan
