#pragma once
// Round ticks for the axes of the loan page's charts: money up the side, years along the bottom.
#include <string>
#include <vector>

namespace vantrel {

struct Ticks {
  double step = 1;
  std::vector<double> values;  // from the first to the last, `step` apart
  double First() const { return values.front(); }
  double Last() const { return values.back(); }
};

// Ticks 1, 2 or 5 times a power of ten apart, at most about six steps, from 0 or below to at or
// above `high`: the axis always shows zero. They reach down to `low` only when it lies below
// zero by more than a fiftieth of the span; a smaller dip, such as the cents that a last
// payment overpays, is left to the edge of the plot.
Ticks MoneyTicks(double low, double high);
// Ticks in years from 0 to at or beyond `months` (at least one month): a quarter, a half, one,
// two, five or ten years apart, at most six steps.
Ticks YearTicks(int months);
// Ticks on the first of January of calendar years, 1, 2, 5, 10 or 20 years apart, at most eight
// steps, from a multiple of the step at or before `first_year` to one at or after `end_year`.
Ticks CalendarYearTicks(int first_year, int end_year);
// The value with thousands commas and as many decimals as the step between ticks needs.
std::string TickLabel(double value, double step);

}  // namespace vantrel
