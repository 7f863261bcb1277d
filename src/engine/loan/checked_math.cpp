#include "loan/checked_math.h"

#include <algorithm>

#include "core/fault.h"

namespace vantrel {

namespace {

// ln 2 rounded to the format, the coprocessor's fldln2 constant.
const Extended kLn2 = Extended::FromBits({0xB17217F7D1CF79AC, 0x3FFE});

// 2^t the way the coprocessor routine builds it: 2^f - 1 for the fraction f in [-1/2, 1/2] of t,
// plus one, scaled by the nearest integer; t is finite.
Extended PowerOfTwo(Extended t) {
  const Extended whole = RoundEven(t);
  // Exact: t and its nearest integer lie within a factor of two of each other, or the integer is 0.
  const Extended fraction = t - whole;
  const Extended fraction_power = TwoToTheMinusOne(fraction) + 1;
  // Beyond 2^20 either way every scale leaves the range, so the bound changes no result.
  constexpr int kFar = 1 << 20;
  const Extended scale = std::clamp(whole, Extended(-kFar), Extended(kFar));
  return Scale(fraction_power, static_cast<int>(scale.ToInteger()));
}

}  // namespace

// Out of line, off the common path of the loops it is called from.
void StoreOverflowed(ErrorHandling& errors) {
  RunStep(errors, [] { RaiseFault(kFaultOverflow); });
}

Extended CheckedResult(Extended value) {
  if (!IsFinite(value)) RaiseFault(kFaultOverflow);
  return value;
}

Extended CheckedDivide(Extended numerator, Extended denominator) {
  if (denominator == 0) RaiseFault(numerator == 0 ? kFaultOverflow : kFaultDivisionByZero);
  return CheckedResult(numerator / denominator);
}

Extended CheckedLog(Extended value) {
  if (!(value > 0)) RaiseFault(kFaultIllegalFunctionCall);
  return ScaledLog2(kLn2, value);
}

Extended CheckedPower(Extended base, Extended exponent) {
  if (!(base > 0)) RaiseFault(kFaultIllegalFunctionCall);
  // An infinite product would leave no fraction: the power overflows, as on the coprocessor.
  return CheckedResult(PowerOfTwo(CheckedResult(ScaledLog2(exponent, base))));
}

}  // namespace vantrel
