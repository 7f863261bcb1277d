#include "plan/periodic_rate.h"

#include <bit>
#include <limits>
#include <utility>

namespace vantrel::plan {

namespace {

// Stein's binary gcd: shifts and subtractions, where Euclid's steps were each a 64-bit division
// (tens of cycles), for every plan's rate and again at each payment computed.
std::uint64_t CommonDivisor(std::uint64_t a, std::uint64_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int twos = std::countr_zero(a | b);
  a >>= std::countr_zero(a);
  do {
    b >>= std::countr_zero(b);
    if (a > b) std::swap(a, b);
    b -= a;
  } while (b != 0);
  return a << twos;
}

}  // namespace

RateFraction PeriodicRate(DecimalRate annual, int divisor) {
  std::int64_t denominator = std::int64_t{100} * divisor;  // percent, over the periods of a year
  for (int place = 0; place < annual.places; ++place) denominator *= 10;
  const std::uint64_t magnitude = annual.digits < 0 ? 0 - static_cast<std::uint64_t>(annual.digits)
                                                    : static_cast<std::uint64_t>(annual.digits);
  const auto common =
      static_cast<std::int64_t>(CommonDivisor(magnitude, static_cast<std::uint64_t>(denominator)));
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

RateShare::RateShare(RateFraction rate, InterestRounding rounding)
    : rate_(rate), rounding_(rounding) {
  if (rate.numerator < 0 || rate.denominator <= 0 || rate.denominator >= kNarrow) return;
  std::uint64_t times = 1;
  switch (rounding) {
    case InterestRounding::Down:
      break;
    case InterestRounding::Up:
      addend_ = static_cast<std::uint64_t>(rate.denominator) - 1;
      break;
    case InterestRounding::Nearest:
      times = 2;
      addend_ = static_cast<std::uint64_t>(rate.denominator);
      break;
  }
  std::uint64_t divisor = static_cast<std::uint64_t>(rate.denominator) * times;
  // A divisor of 1 (a whole periodic rate, rounded down or up) as 2 over a doubled dividend,
  // still below 2^63: its addend is 0.
  if (divisor == 1) {
    times = 2;
    divisor = 2;
  }
  // Every balance from 0 whose product with the numerator is below 2^61; with a rate of 0, all.
  most_cents_ = rate.numerator == 0 ? std::numeric_limits<std::int64_t>::max()
                                    : static_cast<std::uint64_t>((kNarrow - 1) / rate.numerator);
  times_numerator_ = times * static_cast<std::uint64_t>(rate.numerator);
  int log = 1;  // ceil(log2 divisor)
  while ((std::uint64_t{1} << log) < divisor) ++log;
  high_shift_ = log - 1;
  const unsigned __int128 power = static_cast<unsigned __int128>(1) << (63 + log);
  reciprocal_ = static_cast<std::uint64_t>((power + divisor - 1) / divisor);
}

}  // namespace vantrel::plan
