#include "text/number_text.h"

#include "text/decimal_digits.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vantrel {

namespace {

// The longest text, a double in exponent form, is 23 characters.
struct TextBuffer {
  char chars[24];
  int length = 0;
  void Put(char c) { chars[length++] = c; }
  void PutZeros(int count) {
    while (count-- > 0) Put('0');
  }
  void PutDigits(std::string_view digits) {
    for (char c : digits) Put(c);
  }
};

std::string RealText(double value, int precision, char exponent_letter) {
  assert(std::isfinite(value));
  const DigitRecord rounded = RoundDigits(DecimalDigits(value), precision);
  const std::string_view digits = rounded.Digits();
  const int n = rounded.count;
  const int e = rounded.exponent;

  TextBuffer text;
  text.Put(rounded.sign);
  if (std::abs(e) <= precision && e + n <= precision) {
    const int before_point = e + n;
    if (before_point <= 0) {
      text.Put('.');
      text.PutZeros(-before_point);
      text.PutDigits(digits);
    } else if (before_point >= n) {
      text.PutDigits(digits);
      text.PutZeros(before_point - n);
    } else {
      text.PutDigits(digits.substr(0, static_cast<std::size_t>(before_point)));
      text.Put('.');
      text.PutDigits(digits.substr(static_cast<std::size_t>(before_point)));
    }
  } else {
    text.Put(digits[0]);
    if (n > 1) {
      text.Put('.');
      text.PutDigits(digits.substr(1));
    }
    text.Put(exponent_letter);
    const int power = e + n - 1;
    text.Put(power < 0 ? '-' : '+');
    const int magnitude = std::abs(power);
    if (magnitude >= 100) text.Put(static_cast<char>('0' + magnitude / 100));
    text.Put(static_cast<char>('0' + magnitude / 10 % 10));
    text.Put(static_cast<char>('0' + magnitude % 10));
  }
  return std::string(text.chars, static_cast<std::size_t>(text.length));
}

}  // namespace

NumberChars NumberCharsOf(float value) {
  assert(std::isfinite(value));
  NumberChars text;
  const auto put = [&text](char c) { text.chars[text.size++] = c; };
  put(value < 0 ? '-' : ' ');
  if (value == 0) {
    put('0');
    return text;
  }
  const SevenDigits seven = SevenDigitsOf(std::fabs(value));
  char digits[8];
  std::to_chars(digits, digits + sizeof digits, seven.digits);
  const int n = seven.count;
  const int e = seven.exponent;
  const auto put_digits = [&](int from, int to) {
    for (int i = from; i < to; ++i) put(digits[i]);
  };
  if (std::abs(e) <= 7 && e + n <= 7) {
    const int before_point = e + n;
    if (before_point <= 0) {
      put('.');
      for (int zeros = -before_point; zeros > 0; --zeros) put('0');
      put_digits(0, n);
    } else if (before_point >= n) {
      put_digits(0, n);
      for (int zeros = before_point - n; zeros > 0; --zeros) put('0');
    } else {
      put_digits(0, before_point);
      put('.');
      put_digits(before_point, n);
    }
    return text;
  }
  put(digits[0]);
  if (n > 1) {
    put('.');
    put_digits(1, n);
  }
  put('E');
  const int power = e + n - 1;
  put(power < 0 ? '-' : '+');
  const int magnitude = std::abs(power);
  put(static_cast<char>('0' + magnitude / 10));
  put(static_cast<char>('0' + magnitude % 10));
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
  return RealText(value, 16, 'D');
}

std::string TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

}  // namespace vantrel
