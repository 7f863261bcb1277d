#include "text/money_text.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "text/decimal_digits.h"
#include "text/number_text.h"

namespace vantrel {

namespace {

constexpr uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                     100000, 1000000, 10000000, 100000000, 1000000000};

// The text before it is justified: never longer than a field's limit, since the widest text
// that is kept whole is the exponent form's 13 characters and the others must fit the width.
struct Unjustified {
  char chars[kMoneyWidthLimit];
  std::size_t size = 0;
  void Put(char c) { chars[size++] = c; }
  void Put(std::string_view text) {
    for (const char c : text) Put(c);
  }
};

MoneyChars Justified(const Unjustified& text, std::size_t width) {
  MoneyChars money;
  if (text.size < width) {
    money.size = width - text.size;
    for (std::size_t i = 0; i < money.size; ++i) money.chars[i] = ' ';
  }
  for (std::size_t i = 0; i < text.size; ++i) money.chars[money.size++] = text.chars[i];
  return money;
}

// A whole number's digits, most significant first.
struct WholeDigits {
  char chars[20];
  int count;
  explicit WholeDigits(uint64_t value)
      : count(static_cast<int>(std::to_chars(chars, chars + sizeof chars, value).ptr - chars)) {}
};

// A positive amount whose number text has the fixed form: at most 7 digits, no "0" before the
// point below 1. With more than two decimals its cents are the digits rounded half up at the
// cent, which is also what the text's value divided by the cent step rounds to: that quotient
// exceeds the exact cents by at most 0.23 of the text's last decimal, and the roundings on the
// way are far smaller.
MoneyChars FixedFormMoney(const SevenDigits& seven, std::size_t width) {
  const uint64_t cents = seven.exponent >= -2
                             ? seven.digits * kPowersOfTen[seven.exponent + 2]
                             : (seven.digits + kPowersOfTen[-seven.exponent - 2] / 2) /
                                   kPowersOfTen[-seven.exponent - 2];
  Unjustified text;
  if (cents >= 100) {
    const WholeDigits whole(cents / 100);
    // Commas between the thousands of four to nine digits before the point.
    const bool grouped = whole.count >= 4 && whole.count <= 9;
    for (int i = 0; i < whole.count; ++i) {
      const int after = whole.count - i;
      if (grouped && i > 0 && after % 3 == 0) text.Put(',');
      text.Put(whole.chars[i]);
    }
  }
  text.Put('.');
  text.Put(static_cast<char>('0' + cents / 10 % 10));
  text.Put(static_cast<char>('0' + cents % 10));
  if (text.size >= width) text.size = width;
  return Justified(text, width);
}

// Exponent forms and negative amounts: the 7-digit value rounded half up to cents, with the "-"
// right before the digits and a comma between thousands; without the commas when that does not
// fit the field, and as the number text itself, in exponent form, when that does not either.
MoneyChars SoundMoney(float amount, const SevenDigits& seven, std::size_t width) {
  // The cents are `cents` followed by `zeros` zeros, which the digits of large amounts need.
  uint64_t cents = seven.digits;
  int zeros = seven.exponent + 2;
  if (zeros < 0) {
    const int dropped = -zeros;
    cents = dropped > 7 ? 0 : (cents + kPowersOfTen[dropped] / 2) / kPowersOfTen[dropped];
    zeros = 0;
  }
  const WholeDigits digits(cents);
  const int length = digits.count + zeros;
  // The digit at `index` of the cents written out; zeros before the first.
  const auto digit = [&](int index) {
    return index < 0 || index >= digits.count ? '0' : digits.chars[index];
  };
  const int before_point = cents == 0 ? 0 : std::max(length - 2, 0);
  const bool minus = amount < 0 && cents != 0;
  const std::size_t plain_size = (minus ? 1 : 0) + static_cast<std::size_t>(before_point) + 3;
  const std::size_t commas = before_point > 0 ? static_cast<std::size_t>(before_point - 1) / 3 : 0;
  Unjustified text;
  if (plain_size <= width) {
    const bool grouped = plain_size + commas <= width;
    if (minus) text.Put('-');
    for (int i = 0; i < before_point; ++i) {
      if (grouped && i > 0 && (before_point - i) % 3 == 0) text.Put(',');
      text.Put(digit(i));
    }
    text.Put('.');
    text.Put(digit(length - 2));
    text.Put(digit(length - 1));
  } else {
    const NumberChars number = NumberCharsOf(amount);
    text.Put(number.View().substr(number.chars[0] == ' ' ? 1 : 0));
  }
  return Justified(text, width);
}

}  // namespace

MoneyChars MoneyCharsOf(float amount, std::size_t width) {
  assert(std::isfinite(amount) && width <= kMoneyWidthLimit);
  if (amount == 0) {
    Unjustified text;
    text.Put("0.00");
    if (text.size >= width) text.size = width;
    return Justified(text, width);
  }
  const SevenDigits seven = SevenDigitsOf(std::fabs(amount));
  const bool fixed_form = std::abs(seven.exponent) <= 7 && seven.exponent + seven.count <= 7;
  if (amount > 0 && fixed_form) return FixedFormMoney(seven, width);
  return SoundMoney(amount, seven, width);
}

std::string MoneyText(float amount, std::size_t width) {
  return std::string(MoneyCharsOf(amount, width).View());
}

}  // namespace vantrel
