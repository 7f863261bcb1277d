#pragma once
// A real rounded to a whole number: an Extended to a 16-bit integer, a double to a double.
#include <cstdint>

#include "core/extended.h"

namespace vantrel {

// Nearest 16-bit integer, ties to even; throws Fault(6) outside -32768..32767.
int16_t NearestInteger(Extended value);

// Nearest whole number, halves away from zero, with the sign of the value (-0.25 gives -0):
// std::round for every double, without libm.
double RoundHalfAway(double value);

}  // namespace vantrel
