#pragma once
// Whole-number arithmetic for spreadsheet formulas, exact in double precision (every engine,
// LibreOffice's as Gnumeric's): a balance in cents times a rate's digits reaches 10^24, far past
// the 2^53 where a double stops holding every whole number, so the product is taken in parts
// below 10^15 with QUOTIENT and MOD (whose results are exact below that, LibreOffice's rounding
// to 15 digits included) and divided by a power of ten as a whole part and a remainder.
#include <cstdint>
#include <string>

namespace vantrel {

// The largest factors: a balance in cents up to 10^13 (100,000,000,000.00) and a rate's digits
// at up to nine decimals, 100 % being 10^11.
inline constexpr std::int64_t kMostExactCents = 10'000'000'000'000;
inline constexpr std::int64_t kMostExactRateDigits = 100'000'000'000;

// a × b = high × 10^12 + middle × 10^6 + low for whole a ≤ kMostExactCents, b ≤
// kMostExactRateDigits: the middle part with the low part's carry, the one part that both the
// whole part and the remainder below need (a cell of its own, or the expression again).
std::string ProductMiddle(const std::string& a, const std::string& b);
// floor(a × b / 10^k) for 6 ≤ k ≤ 12, below 2^53 where a × b / 10^k is at most a (rates up to
// 100 %), from the middle part above.
std::string ProductOverPowerOfTen(const std::string& a, const std::string& b,
                                  const std::string& middle, int k);
// (a × b) mod 10^k, from the middle part above.
std::string ProductRemainder(const std::string& a, const std::string& b, const std::string& middle,
                             int k);

// The same parts computed here, for the cells' cached values.
struct ProductParts {
  std::int64_t middle;
  std::int64_t whole;
  std::int64_t remainder;
};
ProductParts PartsOf(std::int64_t a, std::int64_t b, int k);

// part / whole × 100 in thousandths, rounded half up, as a whole number: for whole numbers
// 0 ≤ part < 10^15 and 0 < whole ≤ kMostExactCents, a digit or two at a time by long division, so
// that every step stays below 10^15 (and the half is decided exactly).
std::string PercentThousandths(const std::string& part, const std::string& whole);

// "1" and k zeros.
std::string PowerOfTen(int k);

}  // namespace vantrel
