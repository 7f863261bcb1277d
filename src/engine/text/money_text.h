#pragma once
// The 16-character money text of the totals windows and report headers.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::size_t kMoneyFieldWidth = 16;
// 0.01 rounded to single precision, widened to double: the divisor of every rounding to cents.
inline constexpr double kCentStep = 0.00999999977648258209228515625;
// The widest field a money text is asked for (a mode line's room).
inline constexpr std::size_t kMoneyWidthLimit = 40;

// A single amount's money text in a buffer of its own, for writers that copy it without
// allocating. From the number text's 7-digit value: two decimals, thousands commas,
// right-justified in exactly `width` characters; an amount whose digits need more loses its
// commas, then its digits to the number text's exponent form. Narrower than 16 only where a line
// has less room.
struct MoneyChars {
  char chars[kMoneyWidthLimit];
  std::size_t size = 0;
  std::string_view View() const { return std::string_view(chars, size); }
};
MoneyChars MoneyCharsOf(float amount, std::size_t width = kMoneyFieldWidth);
std::string MoneyText(float amount, std::size_t width = kMoneyFieldWidth);

}  // namespace vantrel
