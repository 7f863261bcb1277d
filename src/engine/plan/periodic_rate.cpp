#include "plan/periodic_rate.h"

#include <numeric>

namespace vantrel::plan {

RateFraction PeriodicRate(DecimalRate annual, int divisor) {
  std::int64_t denominator = std::int64_t{100} * divisor;  // percent, over the periods of a year
  for (int place = 0; place < annual.places; ++place) denominator *= 10;
  const std::int64_t common = std::gcd(annual.digits, denominator);
  return {annual.digits / common, denominator / common};
}

namespace {

// Where every sum below stays within 64 bits, the quotient is one instruction rather than a call
// into the 128-bit division: for nearly every balance and rate.
constexpr __int128 kNarrow = __int128{1} << 61;

bool Narrow(__int128 numerator, __int128 denominator) {
  return numerator >= 0 && numerator < kNarrow && denominator > 0 && denominator < kNarrow;
}

}  // namespace

Cents HalfUpQuotient(__int128 numerator, __int128 denominator) {
  if (Narrow(numerator, denominator)) {
    const auto narrow_numerator = static_cast<std::int64_t>(numerator);
    const auto narrow_denominator = static_cast<std::int64_t>(denominator);
    return (2 * narrow_numerator + narrow_denominator) / (2 * narrow_denominator);
  }
  return static_cast<Cents>((2 * numerator + denominator) / (2 * denominator));
}

Cents RoundedShare(Cents cents, RateFraction rate, InterestRounding rounding) {
  const __int128 product = static_cast<__int128>(cents) * rate.numerator;
  switch (rounding) {
    case InterestRounding::Down:
      if (Narrow(product, rate.denominator)) {
        return static_cast<std::int64_t>(product) / rate.denominator;
      }
      return static_cast<Cents>(product / rate.denominator);
    case InterestRounding::Up:
      if (Narrow(product, rate.denominator)) {
        return (static_cast<std::int64_t>(product) + rate.denominator - 1) / rate.denominator;
      }
      return static_cast<Cents>((product + rate.denominator - 1) / rate.denominator);
    case InterestRounding::Nearest:
      break;
  }
  return HalfUpQuotient(product, rate.denominator);
}

}  // namespace vantrel::plan
