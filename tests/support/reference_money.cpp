#include "support/reference_money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace vantrel::reference {

namespace {

// A positive single's number text value: its exact decimal digits rounded half up to 16 and then
// to 7 significant digits, trailing zeros dropped; the value is the digits read as a whole
// number times 10^last_exponent.
struct SevenDigits {
  std::string digits;
  int last_exponent = 0;
};

SevenDigits SevenDigitsOf(float value) {
  ExactDigits exact = ExactDigitsOf(value);
  RoundDigitsHalfUp(exact, 16);
  RoundDigitsHalfUp(exact, 7);
  std::string& digits = exact.digits;
  digits.erase(digits.find_last_not_of('0') + 1);
  const int count = static_cast<int>(digits.size());
  return SevenDigits{digits, exact.first_exponent + 1 - count};
}

// Whole cents of the value, half up on its own digits, as a digit string without leading zeros.
std::string CentsOf(const SevenDigits& value) {
  const int shift = value.last_exponent + 2;
  if (shift >= 0) return value.digits + std::string(static_cast<std::size_t>(shift), '0');
  const int kept = static_cast<int>(value.digits.size()) + shift;
  if (kept < 0) return "0";
  std::string cents = "0" + value.digits.substr(0, static_cast<std::size_t>(kept));
  if (value.digits[static_cast<std::size_t>(kept)] >= '5') {
    std::size_t i = cents.size();
    while (cents[--i] == '9') cents[i] = '0';
    ++cents[i];
  }
  cents.erase(0, std::min(cents.find_first_not_of('0'), cents.size() - 1));
  return cents;
}

// The number text in exponent form without its sign: the first digit, the point and the others
// when there are any, "E", the exponent's sign and two digits.
std::string ExponentText(const SevenDigits& value) {
  const int exponent = value.last_exponent + static_cast<int>(value.digits.size()) - 1;
  std::string text = value.digits.substr(0, 1);
  if (value.digits.size() > 1) text += "." + value.digits.substr(1);
  const std::string power = std::to_string(std::abs(exponent));
  return text + (exponent < 0 ? "E-" : "E+") + (power.size() < 2 ? "0" : "") + power;
}

}  // namespace

ExactDigits ExactDigitsOf(float value) {
  // An odd m times 2^-k is m * 5^k / 10^k: at most 112 significant digits, those of
  // (2^24 - 1) * 5^149, so 121 are all of them, and printf's are exact.
  char buffer[136];
  std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(static_cast<double>(value)));
  const std::string text = buffer;
  const std::size_t e_at = text.find('e');
  return ExactDigits{text.substr(0, 1) + text.substr(2, e_at - 2),
                     std::stoi(text.substr(e_at + 1))};
}

void RoundDigitsHalfUp(ExactDigits& value, std::size_t count) {
  std::string& digits = value.digits;
  if (digits.size() <= count) return;
  const bool up = digits[count] >= '5';
  digits.resize(count);
  for (std::size_t i = count; up && i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  if (up) {
    // All kept digits were 9s, now 0s: a 1 before them, and as many digits as were kept.
    digits.insert(digits.begin(), '1');
    if (count > 0) digits.pop_back();
    ++value.first_exponent;
  }
}

std::string FixedText(float value) {
  if (value == 0) return "0";
  if (!(value > 0)) {
    ADD_FAILURE() << "no reference number text for " << value;
    return {};
  }
  const SevenDigits seven = SevenDigitsOf(value);
  const std::string& digits = seven.digits;
  const int count = static_cast<int>(digits.size());
  const int last_exponent = seven.last_exponent;
  const int before = last_exponent + count;  // digits before the point
  if (std::abs(last_exponent) > 7 || before > 7) {
    ADD_FAILURE() << "no reference number text in exponent form, for " << value;
    return {};
  }
  if (before <= 0) return "." + std::string(static_cast<std::size_t>(-before), '0') + digits;
  if (last_exponent >= 0) return digits + std::string(static_cast<std::size_t>(last_exponent), '0');
  const std::size_t split = static_cast<std::size_t>(before);
  return digits.substr(0, split) + "." + digits.substr(split);
}

std::string MoneyText(float amount) {
  // Zero alone has a "0" before the point: its number text « 0» has no point at all.
  if (amount == 0) return std::string(12, ' ') + "0.00";
  const SevenDigits seven = SevenDigitsOf(std::fabs(amount));
  std::string cents = CentsOf(seven);
  const std::string sign = amount < 0 && cents != "0" ? "-" : "";
  if (cents.size() < 2) cents.insert(0, 2 - cents.size(), '0');
  const std::string whole = cents.substr(0, cents.size() - 2);
  const std::string decimals = "." + cents.substr(cents.size() - 2);
  std::string grouped = whole;
  for (std::size_t at = whole.size(); at > 3; at -= 3) grouped.insert(at - 3, ",");
  // Commas while they fit the 16 characters, then the digits alone, then the exponent form.
  for (const std::string& digits : {grouped, whole}) {
    const std::string text = sign + digits + decimals;
    if (text.size() <= 16) return std::string(16 - text.size(), ' ') + text;
  }
  const std::string text = (amount < 0 ? "-" : "") + ExponentText(seven);
  EXPECT_LE(text.size(), 16u) << text;
  return std::string(16 - text.size(), ' ') + text;
}

}  // namespace vantrel::reference
