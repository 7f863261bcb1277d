#include "page/chart_ticks.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "text/nearest_integer.h"

namespace vantrel {

namespace {

constexpr double kMostSteps = 6;
constexpr double kSmallDip = 1.0 / 50;
// A quotient this close to a whole number is that number: 1 / 0.2 must give 5 steps, not 6.
constexpr double kWholeSlack = 1e-9;

double StepsUp(double value, double step) {
  return std::ceil(value / step - kWholeSlack);
}
double StepsDown(double value, double step) {
  return std::floor(value / step + kWholeSlack);
}

Ticks TicksFrom(double first, double last, double step) {
  Ticks ticks;
  ticks.step = step;
  // A count no vector could hold, or none at all (NaN), gives no ticks.
  const double steps = RoundHalfAway((last - first) / step);
  const long count = std::fabs(steps) < 0x1p62 ? static_cast<long>(steps) : -1;
  for (long i = 0; i <= count; ++i) ticks.values.push_back(first + static_cast<double>(i) * step);
  return ticks;
}

// The decimals that show a multiple of the step exactly: 0 for whole steps, 2 for 0.25.
int DecimalsOf(double step) {
  constexpr int kMostDecimals = 9;
  int decimals = 0;
  for (double scaled = step; decimals < kMostDecimals; scaled *= 10, ++decimals) {
    if (std::fabs(scaled - RoundHalfAway(scaled)) < 1e-6 * scaled) break;
  }
  return decimals;
}

// 10^floor(log10 x), for x > 0, with the logarithm rounded to the nearest double first (so a
// value a few units in the last place below a power of ten counts as that power) and the power
// rounded to the nearest double, its one tie (10^23) away from zero. MPFR rounds both
// correctly, so the program needs no libm.
double PowerOfTenAtOrBelow(double x) {
  mpfr_t value;
  mpfr_init2(value, std::numeric_limits<double>::digits);
  mpfr_set_d(value, x, MPFR_RNDN);
  mpfr_log10(value, value, MPFR_RNDN);
  const long exponent = mpfr_get_si(value, MPFR_RNDD);
  mpfr_set_si(value, exponent, MPFR_RNDN);
  // mpfr_round_nearest_away needs a least exponent above the least MPFR allows; with a 32-bit
  // mpfr_exp_t (WebAssembly) the two are the same by default. The powers here are far inside.
  if (mpfr_get_emin() == mpfr_get_emin_min()) mpfr_set_emin(mpfr_get_emin_min() + 1);
  mpfr_round_nearest_away(mpfr_exp10, value, value);
  const double power = mpfr_get_d(value, MPFR_RNDN);
  mpfr_clear(value);
  return power;
}

}  // namespace

Ticks MoneyTicks(double low, double high) {
  double top = std::max(high, 0.0);
  const double bottom = low < -kSmallDip * (top - low) ? low : 0.0;
  if (!(top > bottom)) top = bottom + 1;
  const double least_step = (top - bottom) / kMostSteps;
  const double power = PowerOfTenAtOrBelow(least_step);
  double step = 10 * power;
  for (const double multiple : {1.0, 2.0, 5.0}) {
    if (multiple * power >= least_step) {
      step = multiple * power;
      break;
    }
  }
  return TicksFrom(StepsDown(bottom, step) * step, StepsUp(top, step) * step, step);
}

Ticks YearTicks(int months) {
  const double years = std::max(months, 1) / 12.0;
  constexpr std::array kSteps = {0.25, 0.5, 1.0, 2.0, 5.0, 10.0};
  double step = kSteps.back();
  for (const double candidate : kSteps) {
    if (years / candidate <= kMostSteps) {
      step = candidate;
      break;
    }
  }
  return TicksFrom(0, StepsUp(years, step) * step, step);
}

Ticks CalendarYearTicks(int first_year, int end_year) {
  end_year = std::max(end_year, first_year + 1);
  constexpr int kMostYearSteps = 8;
  constexpr std::array kSteps = {1, 2, 5, 10, 20};
  const auto down = [](int year, int step) { return year - ((year % step) + step) % step; };
  const auto up = [&](int year, int step) { return down(year + step - 1, step); };
  int step = kSteps.back();
  for (const int candidate : kSteps) {
    if ((up(end_year, candidate) - down(first_year, candidate)) / candidate <= kMostYearSteps) {
      step = candidate;
      break;
    }
  }
  return TicksFrom(down(first_year, step), up(end_year, step), step);
}

std::string TickLabel(double value, double step) {
  // A tick computed as first + i * step can miss zero by a rounding: it must not show "-0".
  if (std::fabs(value) < step / 2) value = 0;
  const int decimals = DecimalsOf(step);
  std::array<char, 400> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::fixed, decimals);
  std::string text(digits.data(), written.ptr);
  const std::size_t sign = text.front() == '-' ? 1 : 0;
  std::size_t point = text.find('.');
  if (point == std::string::npos) point = text.size();
  for (std::size_t comma = point; comma > sign + 3; comma -= 3) text.insert(comma - 3, ",");
  return text;
}

}  // namespace vantrel
