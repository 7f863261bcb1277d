/*
 * Lays a float out as a seven-digit number text and edits such a text into a money field.
 * MoneyText chains the two, so cents come from the text, not the float: 1234567.875 becomes
 * 1234568, then 1,234,568.00. Negative texts and those with an exponent are rebuilt from their
 * digits; the others are edited as strings.
 */
#include "support/money_by_text.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/extended.h"
#include "text/decimal_digits.h"
#include "text/money_text.h"
#include "text/number_text.h"
#include "text/parse_number.h"

namespace vantrel::by_text {

namespace {

// Put checks no bound: at precision 7 the exponent form is the longest text, at most 14 characters
// with a three-digit power.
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
  // The digits are a whole number times 10^e: 25 with e = -3 gives .025, while 1 with e = 7 would
  // need eight places and takes the exponent form.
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

bool HasExponent(std::string_view text) {
  return text.find_first_of("EeDd") != std::string_view::npos;
}

std::string RoundedToCents(const std::string& text) {
  const Extended cents = Floor(Extended(ParseNumber(text) / kCentStep) + 0.5);
  std::string digits = TrimLeft(vantrel::NumberText(static_cast<double>(cents)));
  // The point goes before the last two digits, so a single cent is padded to 01 and becomes .01.
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  digits.insert(digits.size() - 2, 1, '.');
  return digits;
}

std::string RightJustified(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string FixedFormMoney(std::string text, std::size_t width) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    text += ".00";
  } else {
    const std::size_t decimals = text.size() - point - 1;
    if (decimals == 1) text += '0';
    if (decimals >= 3) text = RoundedToCents(text);
  }
  const std::size_t length = text.size();
  // The length counts the point and two decimals: 1234567.00 has 10, so commas go in at 4 and then
  // at 1. Going from right to left keeps the second position valid.
  if (length >= 7 && length <= 12) text.insert(length - 6, 1, ',');
  if (length >= 10 && length <= 12) text.insert(length - 9, 1, ',');
  if (text.size() >= width) return text.substr(0, width);
  return RightJustified(std::move(text), width);
}

std::string SoundMoney(std::string_view text, std::size_t width) {
  const DigitRecord amount = RoundDigits(DecimalDigits(ParseNumber(text)), 7);
  // Digits down to the cents place: 1234567 with exponent -3 keeps 6, for 1234.57. A negative
  // count means an amount below a tenth of a cent.
  const int cents_digits = amount.exponent + amount.count + 2;
  DigitRecord cents;
  if (cents_digits >= 0) cents = RoundDigits(amount, cents_digits);
  const bool zero = cents.Digits() == "0";
  const int before_point = zero ? 0 : cents.exponent + cents.count;
  // Place 0 is the units and -1 the tenths; a place outside the record reads as 0.
  const auto digit_at = [&](int place) {
    const int index = before_point - 1 - place;
    return index >= 0 && index < cents.count ? cents.digits[index] : '0';
  };

  std::string grouped;
  std::string plain;
  if (amount.sign == '-' && !zero) grouped = plain = "-";
  for (int place = before_point - 1; place >= 0; --place) {
    grouped += digit_at(place);
    plain += digit_at(place);
    if (place > 0 && place % 3 == 0) grouped += ',';
  }
  const std::string decimals = {'.', digit_at(-1), digit_at(-2)};
  // At width 16, 1E+10 takes 17 characters with commas and becomes 10000000000.00; 1E+13 takes 17
  // even without them and keeps its number text.
  for (const std::string& whole : {grouped, plain}) {
    if (whole.size() + decimals.size() <= width) return RightJustified(whole + decimals, width);
  }
  return RightJustified(std::string(text), width);
}

}  // namespace

std::string NumberText(float value) {
  return RealText(value, 7, 'E');
}

std::string FormatMoney(std::string_view number_text, std::size_t width) {
  std::string text = TrimLeft(number_text);
  // FixedFormMoney places commas by counting characters, so a sign would pass for a digit: -123.00
  // would become -,123.00.
  if (HasExponent(text) || (!text.empty() && text[0] == '-')) return SoundMoney(text, width);
  return FixedFormMoney(std::move(text), width);
}

std::string MoneyText(float amount, std::size_t width) {
  return FormatMoney(NumberText(amount), width);
}

}  // namespace vantrel::by_text
