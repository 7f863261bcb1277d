#pragma once
// The tests' own number and money texts of a single, worked from the rules as written and from
// the float's exact decimal expansion, without the program's text code.
#include <string>

namespace vantrel::reference {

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
