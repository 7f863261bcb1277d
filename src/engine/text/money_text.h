#pragma once
// The 16-character money text of the totals windows and report headers.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::size_t kMoneyFieldWidth = 16;
// 0.01 rounded to single precision, widened to double: the divisor of every rounding to cents.
inline constexpr double kCentStep = 0.00999999977648258209228515625;

// From the number text of a single amount: two decimals, thousands commas, right-justified in
// exactly `width` characters; an amount whose digits need more loses its commas, then its digits
// to the number text's exponent form. Narrower than 16 only where a line has less room.
std::string FormatMoney(std::string_view number_text, std::size_t width = kMoneyFieldWidth);
// The money text of a single amount: FormatMoney of its number text.
std::string MoneyText(float amount, std::size_t width = kMoneyFieldWidth);

}  // namespace vantrel
