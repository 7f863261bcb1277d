#pragma once
// Extended-precision arithmetic with the faults checked before a result is stored.
#include "core/extended.h"

namespace vantrel {

// Rounds to the nearest single; throws Fault(6) when the value lies beyond the single range.
float StoreSingle(Extended value);
Extended CheckedDivide(Extended numerator, Extended denominator);  // Fault 11, 0/0 Fault 6
Extended CheckedLog(Extended value);                               // natural log; Fault 5 at <= 0
// base raised to exponent as 2^(exponent * log2(base)); Fault 5 for a base <= 0, 6 on overflow.
Extended CheckedPower(Extended base, Extended exponent);
// Throws Fault(6) for an infinite or not-a-number result of the other operations.
Extended CheckedResult(Extended value);

}  // namespace vantrel
