#include "support/reference_money.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace vantrel::reference {

namespace {

// Keeps the first `count` digits of a digit string, half up on the first digit dropped; a carry
// out of the first digit raises the exponent of the first digit.
void RoundDigitsHalfUp(std::string& digits, int& first_exponent, std::size_t count) {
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
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++first_exponent;
  }
}

}  // namespace

std::string FixedText(float value) {
  if (value == 0) return "0";
  if (!(value > 0)) {
    ADD_FAILURE() << "no reference number text for " << value;
    return {};
  }
  // A single has at most a few dozen significant decimal digits in the fixed-form range, so 61
  // digits are all of them.
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.60e", static_cast<double>(value));
  const std::string text = buffer;
  const std::size_t e_at = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e_at - 2);
  int first_exponent = std::stoi(text.substr(e_at + 1));
  RoundDigitsHalfUp(digits, first_exponent, 16);
  RoundDigitsHalfUp(digits, first_exponent, 7);
  digits.erase(digits.find_last_not_of('0') + 1);
  // The value is now the digits read as a whole number times 10^last_exponent.
  const int count = static_cast<int>(digits.size());
  const int last_exponent = first_exponent + 1 - count;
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
  std::string t = FixedText(amount);
  const std::size_t point = t.find('.');
  const std::size_t decimals = point == std::string::npos ? 0 : t.size() - point - 1;
  if (point == std::string::npos) {
    t += ".00";
  } else if (decimals == 1) {
    t += "0";
  } else if (decimals >= 3) {
    // Half up to whole cents on the text's own digits; the cent step a hair below 0.01 only
    // decides exact half cents, upwards, and no 7-digit text comes nearer to one.
    const long long scaled = std::stoll(t.substr(0, point) + t.substr(point + 1));
    long long divisor = 1;
    for (std::size_t k = 2; k < decimals; ++k) divisor *= 10;
    std::string cents = std::to_string((scaled + divisor / 2) / divisor);
    if (cents.size() < 2) cents.insert(0, 2 - cents.size(), '0');
    t = cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
  }
  // Commas by the length of the text: before its last six characters from 7 on, and before its
  // last nine as well from 10 on.
  const std::size_t length = t.size();
  if (length >= 7 && length <= 12) {
    if (length >= 10) t.insert(length - 9, ",");
    t.insert(t.size() - 6, ",");
  }
  EXPECT_LE(t.size(), 16u) << t;
  return t.size() >= 16 ? t : std::string(16 - t.size(), ' ') + t;
}

}  // namespace vantrel::reference
