#include "core/extended_mpfr.h"

namespace vantrel::extended_mpfr {

namespace {

// Working values of y * log2(x), kept per thread so that the usual case allocates nothing.
struct LogScratch {
  mpfr_t log;
  mpfr_t product;
  LogScratch() {
    mpfr_init2(log, 256);
    mpfr_init2(product, 256 + kPrecision);
  }
  ~LogScratch() {
    mpfr_clear(log);
    mpfr_clear(product);
  }
  LogScratch(const LogScratch&) = delete;
  LogScratch& operator=(const LogScratch&) = delete;
};

// MPFR caches the constants its functions use (log 2 among them) per thread; they go with the
// thread.
struct ThreadCaches {
  ThreadCaches() = default;
  ThreadCaches(const ThreadCaches&) = delete;
  ThreadCaches& operator=(const ThreadCaches&) = delete;
  ~ThreadCaches() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
};

bool IsPowerOfTwo(mpfr_srcptr x) {
  // A regular value of 64 bits is one limb; 2^k has only its top bit set.
  return *static_cast<const mp_limb_t*>(mpfr_custom_get_significand(x)) == mp_limb_t{1}
                                                                               << (kPrecision - 1);
}

}  // namespace

void SetExtendedRange() {
  thread_local ThreadCaches caches;
  mpfr_set_emin(kMinExponent);
  mpfr_set_emax(kMaxExponent);
  range_set = true;
}

void ScaledLog2(mpfr_ptr result, mpfr_srcptr y, mpfr_srcptr x) {
  UseExtendedRange();
  if (!mpfr_regular_p(x) || !mpfr_regular_p(y) || mpfr_sgn(x) < 0) {
    // Zeros, infinities, NaNs and a negative x: log2 x is exact (-inf, +inf or NaN) or does not
    // matter (y = 0 keeps only its sign), and the product follows IEEE's rules as fyl2x does.
    mp_limb_t limb;
    mpfr_t log;
    mpfr_custom_init_set(log, MPFR_ZERO_KIND, 0, kPrecision, &limb);
    mpfr_log2(log, x, MPFR_RNDN);
    Subnormalize(result, mpfr_mul(result, y, log, MPFR_RNDN));
    return;
  }
  if (IsPowerOfTwo(x)) {
    // x = 2^k: the logarithm is the integer k, and the product is rounded once. Ziv's loop
    // below could never round the exact 0 of x = 1.
    Subnormalize(result, mpfr_mul_si(result, y, mpfr_get_exp(x) - 1, MPFR_RNDN));
    return;
  }
  // Elsewhere log2 x is irrational: Ziv's loop. With log2 x rounded to p bits and the product by
  // the 64-bit y exact, the error is below 2^(EXP(product) - p); one bit more than the format
  // also settles the ternary value that a subnormal result needs.
  thread_local LogScratch scratch;
  // For any x != 1 of 64 bits 2^-65 < |log2 x| < 2^15, so only a y near either end of the range
  // can make the exact product leave it; then the range is opened for the loop.
  const mpfr_exp_t y_exponent = mpfr_get_exp(y);
  const bool near_the_ends = y_exponent < kMinExponent + 200 || y_exponent > kMaxExponent - 20;
  if (near_the_ends) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
  }
  for (mpfr_prec_t p = 128;; p *= 2) {
    mpfr_set_prec(scratch.log, p);
    mpfr_set_prec(scratch.product, p + kPrecision);
    mpfr_log2(scratch.log, x, MPFR_RNDN);
    mpfr_mul(scratch.product, scratch.log, y, MPFR_RNDN);  // exact
    if (mpfr_can_round(scratch.product, p - 1, MPFR_RNDN, MPFR_RNDZ, kPrecision + 1)) break;
  }
  int ternary = mpfr_set(result, scratch.product, MPFR_RNDN);
  if (near_the_ends) {
    SetExtendedRange();
    ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
  }
  Subnormalize(result, ternary);
}

void TwoToTheMinusOne(mpfr_ptr result, mpfr_srcptr f) {
  UseExtendedRange();
  Subnormalize(result, mpfr_exp2m1(result, f, MPFR_RNDN));
}

}  // namespace vantrel::extended_mpfr
