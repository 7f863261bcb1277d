#pragma once
// The x87 extended format in GNU MPFR, for the two implementations of Extended: 64 bits of
// precision and the exponent range of the format, subnormals made by mpfr_subnormalize after
// each operation. Only src/engine/core/extended_*.cpp include it.
#include <mpfr.h>

namespace vantrel::extended_mpfr {

inline constexpr mpfr_prec_t kPrecision = 64;
// MPFR writes a value as 0.1xxx * 2^e: the smallest subnormal, 2^-16445, has e = -16444; the
// largest finite value lies just below 2^16384.
inline constexpr mpfr_exp_t kMinExponent = -16444;
inline constexpr mpfr_exp_t kMaxExponent = 16384;

// MPFR's exponent range belongs to the thread: sets the format's range in the calling thread.
void SetExtendedRange();
inline thread_local bool range_set = false;
inline void UseExtendedRange() {
  if (!range_set) SetExtendedRange();
}

// Rounds a result of 64 bits again into the subnormal range where it lies there; the ternary
// value of the first rounding keeps the second from being a double rounding.
inline void Subnormalize(mpfr_ptr result, int ternary) {
  mpfr_subnormalize(result, ternary, MPFR_RNDN);
}

// The steps of the power, each rounded once into the format. The result has 64 bits of
// precision; the arguments are values of the format.
void ScaledLog2(mpfr_ptr result, mpfr_srcptr y, mpfr_srcptr x);
void TwoToTheMinusOne(mpfr_ptr result, mpfr_srcptr f);

}  // namespace vantrel::extended_mpfr
