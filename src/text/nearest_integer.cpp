/*
 * Rounds a real to 16 bits, faulting when it does not fit.
 */
#include "text/nearest_integer.h"

#include "core/fault.h"

namespace vantrel {

int16_t NearestInteger(Extended value) {
  // The comparison also stops NaN.
  if (!(value > -32769 && value < 32768)) RaiseFault(kFaultOverflow);
  const Extended nearest = RoundEven(value);
  // 32767.5 passes the first check but rounds to 32768; -32768.5 rounds to -32768 and fits.
  if (nearest < -32768 || nearest > 32767) RaiseFault(kFaultOverflow);
  return static_cast<int16_t>(nearest.ToInteger());
}

}  // namespace vantrel
