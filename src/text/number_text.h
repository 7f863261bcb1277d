#pragma once
// Numbers to their shortest decimal texts and texts back to numbers.
#include <cstdint>
#include <string>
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

// The sign character (blank when not negative) followed by the shortest text of the value.
std::string NumberText(int16_t value);
std::string NumberText(float value);
std::string NumberText(double value);

std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// Text to number; a text holding no number gives 0. Throws Fault(13) for a misplaced "%" or
// "&" type mark and Fault(6) for a number beyond the range of a double.
double ParseNumber(std::string_view text);

// Nearest 16-bit integer, ties to even; throws Fault(6) outside -32768..32767.
int16_t NearestInteger(long double value);

}  // namespace vantrel
