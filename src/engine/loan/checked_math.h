#pragma once
// Extended-precision arithmetic with the faults checked before a result is stored.
#include <cmath>

#include "core/extended.h"
#include "core/fault.h"
#include "core/steps.h"

namespace vantrel {

// Rounds to the nearest single; throws Fault(6) when the value lies beyond the single range. The
// rounding itself tells: it gives an infinity from halfway between the largest single and 2^128
// upwards (that tie goes to the even 2^128), and a NaN stays one.
inline float StoreSingle(Extended value) {
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) [[unlikely]]
    RaiseFault(kFaultOverflow);
  return single;
}

// The store of a value beyond the single range as the step it is: Fault(6) to the active handler
// until the handler skips the store (every repetition faults alike), or to the caller when no
// handler is installed. The target keeps its value.
[[gnu::cold]] void StoreOverflowed(ErrorHandling& errors);

// A store of a computed single as a step of its own: an overflow skips just this store. Inline
// for the loops of the schedules: where the value fits, the step is the rounding, a compare and
// the store.
inline void StoreStep(ErrorHandling& errors, float& target, Extended value) {
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) [[unlikely]] {
    StoreOverflowed(errors);
    return;
  }
  target = single;
}

Extended CheckedDivide(Extended numerator, Extended denominator);  // Fault 11, 0/0 Fault 6
Extended CheckedLog(Extended value);                               // natural log; Fault 5 at <= 0
// base raised to exponent as 2^(exponent * log2(base)); Fault 5 for a base <= 0, 6 on overflow.
Extended CheckedPower(Extended base, Extended exponent);
// Throws Fault(6) for an infinite or not-a-number result of the other operations.
Extended CheckedResult(Extended value);

}  // namespace vantrel
