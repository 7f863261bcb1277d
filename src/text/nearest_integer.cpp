#include "text/nearest_integer.h"

#include <cmath>

#include "core/fault.h"

namespace vantrel {

int16_t NearestInteger(long double value) {
  // Written out rather than left to the current rounding mode; the comparison also stops NaN.
  if (!(value > -32769.0L && value < 32768.0L)) RaiseFault(kFaultOverflow);
  const long double below = std::floor(value);
  const long double fraction = value - below;
  long double nearest = below;
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(below, 2.0L) != 0)) nearest = below + 1;
  if (nearest < -32768.0L || nearest > 32767.0L) RaiseFault(kFaultOverflow);
  return static_cast<int16_t>(nearest);
}

}  // namespace vantrel
