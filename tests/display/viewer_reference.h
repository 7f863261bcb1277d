#pragma once
// The money text the totals windows must show, worked out here without the program's own text
// code: built from the float's exact decimal expansion.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace vantrel::testing {

// Keeps the first `count` digits of a digit string, half up on the first digit dropped; a carry
// out of the first digit raises the exponent of the first digit.
inline void RoundDigitsHalfUp(std::string& digits, int& first_exponent, std::size_t count) {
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

// The money text of a non-negative amount below 10,000,000: its exact decimal digits rounded
// half up to 16 and then to 7 significant digits (the precision a single is written with); more
// than two decimals left are rounded half up to cents; thousands commas; no "0" before the point
// below 1 except for zero itself; right-justified in 16 characters.
inline std::string ExpectedMoney(float amount) {
  if (!(amount >= 0 && amount < 1e7f)) {
    ADD_FAILURE() << "no reference money text for " << amount;
    return {};
  }
  std::string whole;
  std::string cents_text = "00";
  if (amount == 0) {
    whole = "0";
  } else {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.60e", static_cast<double>(amount));  // exact digits
    const std::string text = buffer;
    const std::size_t e_at = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e_at - 2);
    int first_exponent = std::stoi(text.substr(e_at + 1));
    RoundDigitsHalfUp(digits, first_exponent, 16);
    RoundDigitsHalfUp(digits, first_exponent, 7);
    digits.erase(digits.find_last_not_of('0') + 1);
    // The amount is mantissa * 10^scale with a whole number mantissa of up to 7 digits.
    long long mantissa = std::stoll(digits);
    const int scale = first_exponent + 1 - static_cast<int>(digits.size());
    long long cents = mantissa;
    if (scale + 2 >= 0) {
      for (int i = 0; i < scale + 2; ++i) cents *= 10;
    } else {
      long long unit = 1;
      for (int i = 0; i < -(scale + 2); ++i) unit *= 10;
      cents = mantissa / unit + (mantissa % unit * 2 >= unit ? 1 : 0);
    }
    if (cents >= 100) whole = std::to_string(cents / 100);
    cents_text = std::string(1, static_cast<char>('0' + cents / 10 % 10)) +
                 static_cast<char>('0' + cents % 10);
  }
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) {
    whole.insert(static_cast<std::size_t>(at), ",");
  }
  const std::string money = whole + "." + cents_text;
  return std::string(16 - money.size(), ' ') + money;
}

}  // namespace vantrel::testing
