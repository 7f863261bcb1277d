// The power's two steps against MPFR at 512 bits, rounded once to the format, over the values the
// payment and the solvers give them and over random ones. The x87 build computes them in pairs
// of long doubles where those settle the rounding, so every result must still be the correctly
// rounded one. (In the software build both ways are MPFR's; the test runs all the same.)
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <random>

#include "core/extended.h"

namespace vantrel {
namespace {

// Normal values of the format only, which MPFR's default exponent range holds.
class Reference {
 public:
  Reference() {
    mpfr_inits2(512, a_, b_, result_, (mpfr_ptr) nullptr);
    mpfr_init2(rounded_, 64);
  }
  ~Reference() { mpfr_clears(a_, b_, result_, rounded_, (mpfr_ptr) nullptr); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  ExtendedBits ScaledLog2(Extended y, Extended x) {
    Set(a_, x);
    mpfr_log2(result_, a_, MPFR_RNDN);
    Set(b_, y);
    mpfr_mul(result_, result_, b_, MPFR_RNDN);
    return Rounded();
  }
  ExtendedBits TwoToTheMinusOne(Extended f) {
    Set(a_, f);
    mpfr_exp2m1(result_, a_, MPFR_RNDN);
    return Rounded();
  }

 private:
  static constexpr int kBias = 16383;

  // significand * 2^(exponent - bias - 63), exactly.
  static void Set(mpfr_ptr out, Extended value) {
    const ExtendedBits bits = value.Bits();
    const int exponent = bits.sign_exponent & 0x7FFF;
    mpfr_set_uj_2exp(out, bits.significand, exponent - kBias - 63, MPFR_RNDN);
    if (bits.sign_exponent & 0x8000) mpfr_neg(out, out, MPFR_RNDN);
  }
  ExtendedBits Rounded() {
    mpfr_set(rounded_, result_, MPFR_RNDN);
    const bool negative = mpfr_sgn(rounded_) < 0;
    const mpfr_exp_t exponent = mpfr_get_exp(rounded_);  // 0.1... * 2^exponent
    mpfr_abs(rounded_, rounded_, MPFR_RNDN);
    mpfr_mul_2si(rounded_, rounded_, 64 - exponent, MPFR_RNDN);
    ExtendedBits bits;
    bits.significand = mpfr_get_uj(rounded_, MPFR_RNDN);
    bits.sign_exponent = static_cast<uint16_t>((exponent - 1 + kBias) | (negative ? 0x8000 : 0));
    return bits;
  }

  mpfr_t a_, b_, result_, rounded_;
};

// The power's own use: 1 + rate to the power -terms is 2^(-terms log2(1 + rate)), and 2^f - 1
// of that exponent's fraction.
TEST(PowerSteps, AreRoundedOnceForThePaymentsRatesAndTerms) {
  Reference reference;
  int checked = 0;
  int differing = 0;
  for (int hundredths = 1; hundredths <= 12000; hundredths += 3) {
    const float rate = static_cast<float>(hundredths) / 120000.0f;
    const Extended base = Extended(1) + rate;
    for (int terms = 1; terms <= 400; terms += 11) {
      const Extended y = -Extended(terms);
      const Extended scaled = ScaledLog2(y, base);
      differing += scaled.Bits() != reference.ScaledLog2(y, base);
      const Extended fraction = scaled - RoundEven(scaled);
      if (fraction != 0) {
        differing += TwoToTheMinusOne(fraction).Bits() != reference.TwoToTheMinusOne(fraction);
      }
      ++checked;
    }
  }
  EXPECT_EQ(differing, 0) << "of " << checked;
}

TEST(PowerSteps, AreRoundedOnceForRandomValues) {
  // mt19937_64's output is fixed by the standard: the same values everywhere.
  std::mt19937_64 engine(23);
  Reference reference;
  const auto value = [&engine](int low_exponent, int high_exponent) {
    const uint64_t significand = engine() | (uint64_t{1} << 63);
    const auto span = static_cast<uint64_t>(high_exponent - low_exponent + 1);
    const int exponent = low_exponent + static_cast<int>(engine() % span);
    const uint16_t sign = (engine() & 1) != 0 ? 0x8000 : 0;
    return std::pair{significand, static_cast<uint16_t>(sign | (16383 + exponent))};
  };
  int differing = 0;
  for (int i = 0; i < 100000; ++i) {
    auto [x_significand, x_exponent] = value(-70, 70);
    x_exponent &= 0x7FFF;  // a logarithm's argument is positive
    const Extended x = Extended::FromBits({x_significand, x_exponent});
    auto [y_significand, y_exponent] = value(-24, 24);
    const Extended y = Extended::FromBits({y_significand, y_exponent});
    differing += ScaledLog2(y, x).Bits() != reference.ScaledLog2(y, x);
    auto [f_significand, f_exponent] = value(-80, -1);
    const Extended f = Extended::FromBits({f_significand, f_exponent});  // |f| < 1
    differing += TwoToTheMinusOne(f).Bits() != reference.TwoToTheMinusOne(f);
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vantrel
