#pragma once
// A real rounded to a 16-bit integer.
#include <cstdint>

#include "core/extended.h"

namespace vantrel {

// Nearest 16-bit integer, ties to even; throws Fault(6) outside -32768..32767.
int16_t NearestInteger(Extended value);

}  // namespace vantrel
