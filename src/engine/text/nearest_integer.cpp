#include "text/nearest_integer.h"

#include <cmath>
#include <cstdint>

#include "core/fault.h"

namespace vantrel {

int16_t NearestInteger(Extended value) {
  // The comparison also stops NaN.
  if (!(value > -32769 && value < 32768)) RaiseFault(kFaultOverflow);
  const Extended nearest = RoundEven(value);
  if (nearest < -32768 || nearest > 32767) RaiseFault(kFaultOverflow);
  return static_cast<int16_t>(nearest.ToInteger());
}

double RoundHalfAway(double value) {
  // From 2^52 up every double is whole, and infinities and NaN stay as they are. Below, the cast
  // truncates exactly, the fraction is exact (the difference of two doubles that share their
  // leading bits) and so is a step of one.
  if (!(std::fabs(value) < 0x1p52)) return value;
  const double whole = static_cast<double>(static_cast<int64_t>(value));
  const double fraction = value - whole;
  double nearest = whole;
  if (fraction >= 0.5) nearest = whole + 1;
  if (fraction <= -0.5) nearest = whole - 1;
  return std::copysign(nearest, value);
}

}  // namespace vantrel
