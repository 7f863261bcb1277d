/*
 * Turns numbers into text with a sign column in front, and trims blanks from either end of a text.
 * Singles and doubles are first reduced to a digit string and the power of ten of its last digit,
 * then share one layout routine, which picks fixed or exponent form. 16-bit integers skip that
 * path and are written directly.
 */
#include "text/number_text.h"

#include "text/decimal_digits.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vantrel {

namespace {

// After the sign, `digits` times 10^exponent: in fixed form where `precision` digits reach,
// else in exponent form with `exponent_letter`.
void LayOut(NumberChars& text, char sign, std::string_view digits, int exponent, int precision,
            char exponent_letter) {
  // Appends without a bounds check, so the longest layout has to fit the 24 characters of
  // NumberChars.
  const auto put = [&text](char c) { text.chars[text.size++] = c; };
  const auto put_zeros = [&put](int count) {
    while (count-- > 0) put('0');
  };
  const auto put_digits = [&put](std::string_view part) {
    for (const char c : part) put(c);
  };
  const auto n = static_cast<int>(digits.size());
  const int e = exponent;
  put(sign);
  // The first test limits the places after the point, the second those before it. With precision
  // 7, 1234567 times 10^-8 fails the first and becomes "1.234567E-02".
  if (std::abs(e) <= precision && e + n <= precision) {
    // Digits "12345" with exponent -2 give 3, so "123.45"; "5" with -2 gives -1, so ".05".
    const int before_point = e + n;
    if (before_point <= 0) {
      put('.');
      put_zeros(-before_point);
      put_digits(digits);
    } else if (before_point >= n) {
      put_digits(digits);
      put_zeros(before_point - n);
    } else {
      put_digits(digits.substr(0, static_cast<std::size_t>(before_point)));
      put('.');
      put_digits(digits.substr(static_cast<std::size_t>(before_point)));
    }
    return;
  }
  put(digits[0]);
  if (n > 1) {
    put('.');
    put_digits(digits.substr(1));
  }
  put(exponent_letter);
  const int power = e + n - 1;
  put(power < 0 ? '-' : '+');
  const int magnitude = std::abs(power);
  if (magnitude >= 100) put(static_cast<char>('0' + magnitude / 100));
  put(static_cast<char>('0' + magnitude / 10 % 10));
  put(static_cast<char>('0' + magnitude % 10));
}

}  // namespace

NumberChars NumberCharsOf(float value) {
  assert(std::isfinite(value));
  NumberChars text;
  const char sign = value < 0 ? '-' : ' ';
  if (value == 0) {
    // Zero is handled here because SevenDigitsOf asserts a positive magnitude; negative zero gets
    // a blank sign, since -0 < 0 is false.
    LayOut(text, sign, "0", 0, 7, 'E');
    return text;
  }
  const SevenDigits seven = SevenDigitsOf(std::fabs(value));
  char digits[8];
  const char* end = std::to_chars(digits, digits + sizeof digits, seven.digits).ptr;
  LayOut(text, sign, std::string_view(digits, static_cast<std::size_t>(end - digits)),
         seven.exponent, 7, 'E');
  return text;
}

std::string NumberText(int16_t value) {
  char text[7];
  text[0] = value < 0 ? '-' : ' ';
  // Widened first: the magnitude of -32768 does not fit a 16-bit integer.
  char* end = std::to_chars(text + 1, text + sizeof text, std::abs(int{value})).ptr;
  return std::string(text, end);
}

std::string NumberText(float value) {
  return std::string(NumberCharsOf(value).View());
}

std::string NumberText(double value) {
  assert(std::isfinite(value));
  // Zero needs no branch: its record holds the digit "0" and a blank sign.
  const DigitRecord rounded = RoundDigits(DecimalDigits(value), 16);
  NumberChars text;
  LayOut(text, rounded.sign, rounded.Digits(), rounded.exponent, 16, 'D');
  return std::string(text.View());
}

std::string TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Without this test, substr would throw on an empty or all-blank text.
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

}  // namespace vantrel
