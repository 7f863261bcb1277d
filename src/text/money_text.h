#pragma once
// The 16-character money text of the totals windows and report headers.
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr int kMoneyFieldWidth = 16;
// 0.01 rounded to single precision, widened to double: the divisor of every rounding to cents.
inline constexpr double kCentStep = 0.00999999977648258209228515625;

// From the number text of a single amount: two decimals, thousands commas, right-justified.
std::string FormatMoney(std::string_view number_text);
// The money text of a single amount: FormatMoney of its number text.
std::string MoneyText(float amount);

}  // namespace vantrel
