#pragma once
// The tests' own number and money texts of a single, worked out as by hand from the float's
// exact decimal expansion, without the program's text code; and that expansion and its
// rounding, for the program's digit roundings to be checked against.
#include <cstddef>
#include <string>

namespace vantrel::reference {

// The whole exact decimal expansion of a nonzero single's magnitude, as printf writes it: the
// significant digits without a point, zeros after the last, and the power of ten of the first.
struct ExactDigits {
  std::string digits;
  int first_exponent = 0;
};
ExactDigits ExactDigitsOf(float value);

// Keeps the first `count` digits, half up on the first digit dropped (none kept and a first digit
// of 5 or more is a 1 in the place before it); a carry out of the first digit raises its power.
void RoundDigitsHalfUp(ExactDigits& value, std::size_t count);

// The number text of a non-negative single in fixed form without its leading blank: the exact
// decimal digits rounded half up to 16 and then to 7 significant digits, trailing zeros dropped,
// no "0" before the point below 1, "0" for zero. A value that needs the exponent form fails.
std::string FixedText(float value);

// The money text of a single: its 7-digit value rounded half up (away from zero) to cents on the
// text's digits, the "-" before the digits, thousands commas, right-justified in 16 characters;
// without the commas when they do not fit, and in the number text's exponent form when the
// digits alone do not fit either.
std::string MoneyText(float amount);

}  // namespace vantrel::reference
