#include "plan/periodic_rate.h"

#include <numeric>

namespace vantrel::plan {

RateFraction PeriodicRate(DecimalRate annual, int divisor) {
  std::int64_t denominator = std::int64_t{100} * divisor;  // percent, over the periods of a year
  for (int place = 0; place < annual.places; ++place) denominator *= 10;
  const std::int64_t common = std::gcd(annual.digits, denominator);
  return {annual.digits / common, denominator / common};
}

Cents HalfUpQuotient(__int128 numerator, __int128 denominator) {
  return static_cast<Cents>((2 * numerator + denominator) / (2 * denominator));
}

Cents RoundedShare(Cents cents, RateFraction rate, InterestRounding rounding) {
  const __int128 product = static_cast<__int128>(cents) * rate.numerator;
  switch (rounding) {
    case InterestRounding::Down:
      return static_cast<Cents>(product / rate.denominator);
    case InterestRounding::Up:
      return static_cast<Cents>((product + rate.denominator - 1) / rate.denominator);
    case InterestRounding::Nearest:
      break;
  }
  return HalfUpQuotient(product, rate.denominator);
}

}  // namespace vantrel::plan
