#include "loan/checked_math.h"

#include <cmath>
#include <numbers>

#include "core/fault.h"

namespace vantrel {

namespace {

// The smallest magnitude that rounds to infinity as a single: halfway between the largest single
// (2^128 - 2^104) and 2^128, a tie that goes to the even neighbour 2^128.
constexpr Extended kSingleOverflowBound = 0x1.ffffffp127L;

// y * log2(x) in one x87 instruction: the product is not rounded before the result is.
Extended ScaledLog2(Extended y, Extended x) {
  Extended result;
  asm("fyl2x" : "=t"(result) : "0"(x), "u"(y) : "st(1)");
  return result;
}

// 2^t the way the coprocessor does it: 2^r for the fraction r in [-1/2, 1/2] by f2xm1, then a
// scale by the nearest integer.
Extended PowerOfTwo(Extended t) {
  Extended whole;
  asm("frndint" : "=t"(whole) : "0"(t));
  // Exact: t and its nearest integer lie within a factor of two of each other, or the integer is 0.
  const Extended fraction = t - whole;
  Extended fraction_power;
  asm("f2xm1" : "=t"(fraction_power) : "0"(fraction));
  fraction_power += 1;
  Extended result;
  asm("fscale" : "=t"(result) : "0"(fraction_power), "u"(whole));
  return result;
}

}  // namespace

float StoreSingle(Extended value) {
  if (std::isnan(value) || std::fabs(value) >= kSingleOverflowBound) RaiseFault(kFaultOverflow);
  return static_cast<float>(value);
}

Extended CheckedResult(Extended value) {
  if (!std::isfinite(value)) RaiseFault(kFaultOverflow);
  return value;
}

Extended CheckedDivide(Extended numerator, Extended denominator) {
  if (denominator == 0) RaiseFault(numerator == 0 ? kFaultOverflow : kFaultDivisionByZero);
  return CheckedResult(numerator / denominator);
}

Extended CheckedLog(Extended value) {
  if (!(value > 0)) RaiseFault(kFaultIllegalFunctionCall);
  return ScaledLog2(std::numbers::ln2_v<Extended>, value);
}

Extended CheckedPower(Extended base, Extended exponent) {
  if (!(base > 0)) RaiseFault(kFaultIllegalFunctionCall);
  return CheckedResult(PowerOfTwo(ScaledLog2(exponent, base)));
}

}  // namespace vantrel
