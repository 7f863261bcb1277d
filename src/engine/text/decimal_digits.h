#pragma once
// The decimal digits of a real, and their rounding to fewer significant digits.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

// The value rounded half up to at most 16 significant digits: sign (' ' or '-'), the digits
// without trailing zeros ("0" for zero) and the power of ten of the last digit.
struct DigitRecord {
  char sign = ' ';
  int16_t count = 1;
  char digits[16] = {'0'};
  int16_t exponent = 0;
  std::string_view Digits() const {
    return std::string_view(digits, static_cast<std::size_t>(count));
  }
};

DigitRecord DecimalDigits(double value);
// Keeps at most n significant digits, half up on the first dropped digit; the sign stays, also
// when the value rounds to zero.
DigitRecord RoundDigits(const DigitRecord& record, int n);

// A single's 16-digit expansion rounded half up to `decimals` places after the point: what
// RoundDigits(DecimalDigits(value), n) gives for the n that ends at that place, and zero, with
// the value's sign, below half a unit of the last place.
DigitRecord RoundDigitsToPlaces(float value, int decimals);
// The same magnitude as a whole number of units of the last place (12.345 to 2 places: 1235),
// where it fits 64 bits and the exact expansion fits 128: every amount the tables show.
std::optional<uint64_t> UnitsOfPlace(float magnitude, int decimals);

// A single's number text value, RoundDigits(DecimalDigits(magnitude), 7) as a whole number:
// `digits` (no trailing zeros, `count` of them) times 10^exponent. From the single's bits in
// 128-bit integers wherever its exact expansion fits them, which holds every amount.
struct SevenDigits {
  uint32_t digits;
  int count;
  int exponent;
};
SevenDigits SevenDigitsOf(float magnitude);

}  // namespace vantrel
