#pragma once
// When each period of a plan falls due.
#include <bit>
#include <chrono>
#include <cstdint>

#include "plan/plan_terms.h"

namespace vantrel::plan {

int PeriodsPerYear(Period period);
// The number of the plan's last period as scheduled: the balloon's, or the term's last.
int LastPeriod(const PlanTerms& terms);

// The periods' dates in turn, the first on `start` (a valid date): monthly on the start's day of
// each month, clamped to the month's last day; biweekly and weekly 14 and 7 days apart. Stepped
// as a year, a month and a day, with no conversion through a count of days: a step of 7 or 14
// days crosses at most one month's end.
class PeriodDates {
 public:
  PeriodDates(std::chrono::year_month_day start, Period period);

  std::chrono::year_month_day Next() {
    return std::bit_cast<std::chrono::year_month_day>(NextBits());
  }

  // The next date as the bits of a year_month_day: its year's 16, then its month's and its day's
  // 8. Made in a register: a date built a part at a time in memory and then read whole, as the
  // compiler made it, waited every period on the parts' stores.
  std::uint32_t NextBits() {
    if (period_ == Period::Monthly) {
      // Always from the start's day, so that 31 January, 28 February comes back to 31 March.
      const unsigned days = DaysInMonth();
      const std::uint32_t date = BitsOf(start_day_ < days ? start_day_ : days);
      NextMonth();
      return date;
    }
    const std::uint32_t date = BitsOf(day_);
    day_ += period_ == Period::Weekly ? 7 : 14;
    if (const unsigned days = DaysInMonth(); day_ > days) {
      day_ -= days;
      NextMonth();
    }
    return date;
  }

 private:
  std::uint32_t BitsOf(unsigned day) const {
    static_assert(
        std::bit_cast<std::uint32_t>(std::chrono::year_month_day{
            std::chrono::year{0x0102}, std::chrono::month{3}, std::chrono::day{4}}) == 0x04030102,
        "a date is its year's 16 bits, then its month's and its day's 8");
    return (static_cast<std::uint32_t>(year_) & 0xffff) | month_ << 16 | day << 24;
  }
  unsigned DaysInMonth() const {
    static constexpr unsigned char kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month_ != 2) return kDays[month_ - 1];
    const bool leap = year_ % 4 == 0 && (year_ % 100 != 0 || year_ % 400 == 0);
    return leap ? 29 : 28;
  }
  void NextMonth() {
    if (++month_ > 12) {
      month_ = 1;
      ++year_;
    }
  }

  Period period_;
  unsigned start_day_;
  int year_;
  unsigned month_;
  unsigned day_;  // the next date's, weekly and biweekly
};

// Consummation: the closing date given, or one period before the first payment (monthly the
// start's day a month earlier, clamped to that month's last day).
std::chrono::year_month_day ClosingDate(const PlanTerms& terms);

// The whole months from `from` to `to`, negative when `to` is earlier; what is left of a month
// is not counted either way (1 March to 15 May is 2, to 25 December of the year before -2).
int WholeMonthsBetween(std::chrono::year_month_day from, std::chrono::year_month_day to);

}  // namespace vantrel::plan
