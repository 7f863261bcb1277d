#pragma once
// Extended precision as the x87 coprocessor defines it: a 64-bit significand, the 15-bit exponent
// range with subnormals, and every operation rounded once to nearest, ties to even. Every
// intermediate of the figures is an Extended, so the figures are the same on every machine.
//
// Two implementations of one interface, chosen when the build is configured: the x87's own long
// double on x86, or the same format in software on GNU MPFR (VANTREL_SOFTWARE_EXTENDED) where
// long double is something else. Both give the same bits for every operation.
//
// The interface: implicit, exact construction from integers, floats and doubles; + - * / and
// unary -; IEEE comparisons (NaN unordered, -0 == +0); explicit rounding to float and double;
// Abs, Floor, RoundEven, Scale, IsNan, IsFinite; the 80-bit image (FromBits, Bits); and the two
// correctly rounded steps of the power below.
#include <cstdint>

namespace vantrel {

// The 80-bit memory image of an x87 value: the significand with its explicit integer bit, then
// the sign and the biased exponent.
struct ExtendedBits {
  uint64_t significand = 0;
  uint16_t sign_exponent = 0;
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

}  // namespace vantrel

#if VANTREL_SOFTWARE_EXTENDED
#include "core/extended_software.h"
#else
#include "core/extended_hardware.h"
#endif

namespace vantrel {

// y * log2(x) rounded once: the product is not rounded before the result is. The x87's fyl2x
// is only faithful (on the AMD CPU measured about one result in 35 is an ulp off, and other CPUs
// may miss others), so both implementations compute it on MPFR.
Extended ScaledLog2(Extended y, Extended x);
// 2^f - 1 rounded once, for |f| <= 1 (what f2xm1 approximates), on MPFR likewise.
Extended TwoToTheMinusOne(Extended f);

}  // namespace vantrel
