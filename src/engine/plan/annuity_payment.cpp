#include "plan/annuity_payment.h"

#include <cmath>

#include "plan/gmp_integer.h"

namespace vantrel::plan {

namespace {

// A double word: the unevaluated sum hi + lo with |lo| at most half a unit in the last place of
// hi. The error bounds below are those of Joldes, Muller and Popescu, "Tight and rigorous error
// bounds for basic building blocks of double-word arithmetic" (2017), for rounding to nearest.
struct DoubleWord {
  double hi = 0;
  double lo = 0;
};

// a + b exactly, for |a| >= |b| (Dekker's Fast2Sum).
DoubleWord FastTwoSum(double a, double b) {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}

// a + b exactly (Knuth's 2Sum).
DoubleWord TwoSum(double a, double b) {
  const double sum = a + b;
  const double b_part = sum - a;
  return {sum, (a - (sum - b_part)) + (b - b_part)};
}

// a·b exactly, by Dekker's splitting into halves of 26 bits (no fused multiply-add is assumed):
// exact while |a| and |b| stay below 2^995 and the product does not underflow.
DoubleWord TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729;  // 2^27 + 1
  const auto split = [](double x) {
    const double scaled = kSplitter * x;
    const double high = scaled - (scaled - x);
    return DoubleWord{high, x - high};
  };
  const DoubleWord x = split(a);
  const DoubleWord y = split(b);
  const double product = a * b;
  const double error = ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {product, error};
}

// Relative error below 3u² + 13u³ (the accurate DWPlusDW).
DoubleWord Add(DoubleWord x, DoubleWord y) {
  const DoubleWord s = TwoSum(x.hi, y.hi);
  const DoubleWord t = TwoSum(x.lo, y.lo);
  const DoubleWord v = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(v.hi, t.lo + v.lo);
}

// Relative error below 7u² (DWTimesDW1).
DoubleWord Multiply(DoubleWord x, DoubleWord y) {
  const DoubleWord p = TwoProduct(x.hi, y.hi);
  return FastTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

constexpr double kFarGrowth = 0x1p400;

// (1+r)^n − 1 for r = a/b > 0 and n >= 1, kept as the excess over one so that nothing cancels:
// (1 + E1)(1 + E2) − 1 = E1 + E2 + E1·E2, every term positive. r enters with a relative error
// of u² (the remainder a − b·fl(a/b) is exact); a combination adds below 15u² to the errors of
// its two parts, so the n-th power carries below 2n·16u², under 2^-80 for the terms a plan
// allows. Stops early, above 2^400, where only the size matters (and the products stay exact).
DoubleWord GrowthLessOne(RateFraction rate, int periods) {
  const auto a = static_cast<double>(rate.numerator);
  const auto b = static_cast<double>(rate.denominator);
  const double quotient = a / b;
  const DoubleWord back = TwoProduct(quotient, b);
  const DoubleWord r = FastTwoSum(quotient, ((a - back.hi) - back.lo) / b);
  const auto combine = [](DoubleWord e1, DoubleWord e2) {
    return Add(Add(e1, e2), Multiply(e1, e2));
  };
  DoubleWord result;
  bool any = false;
  DoubleWord power = r;  // (1+r)^(2^i) − 1
  for (unsigned left = static_cast<unsigned>(periods);;) {
    if (left & 1) {
      result = any ? combine(result, power) : power;
      any = true;
      if (result.hi > kFarGrowth) return result;
    }
    left >>= 1;
    if (left == 0) return result;
    power = combine(power, power);
    if (power.hi > kFarGrowth) return power;
  }
}

}  // namespace

Cents ExactAnnuityPayment(Cents balance, RateFraction rate, int periods) {
  if (rate.numerator == 0) return HalfUpQuotient(balance, periods);
  // With r = a/b, (1+r)^n = (a+b)^n / b^n, and the payment is the integer quotient
  //   B·a·(a+b)^n / (b·((a+b)^n − b^n)),
  // rounded half up: floor((2·numerator + denominator) / (2·denominator)).
  Integer a, b, grown, base, numerator, denominator;
  SetInt64(a.get(), rate.numerator);
  SetInt64(b.get(), rate.denominator);
  mpz_add(grown.get(), a.get(), b.get());
  mpz_pow_ui(grown.get(), grown.get(), static_cast<unsigned long>(periods));
  mpz_pow_ui(base.get(), b.get(), static_cast<unsigned long>(periods));

  SetInt64(numerator.get(), balance);
  mpz_mul(numerator.get(), numerator.get(), a.get());
  mpz_mul(numerator.get(), numerator.get(), grown.get());
  mpz_sub(denominator.get(), grown.get(), base.get());
  mpz_mul(denominator.get(), denominator.get(), b.get());

  mpz_mul_2exp(numerator.get(), numerator.get(), 1);
  mpz_add(numerator.get(), numerator.get(), denominator.get());
  mpz_mul_2exp(denominator.get(), denominator.get(), 1);
  mpz_fdiv_q(numerator.get(), numerator.get(), denominator.get());
  return static_cast<Cents>(Int64Of(numerator.get()));
}

Cents AnnuityPayment(Cents balance, RateFraction rate, int periods) {
  if (rate.numerator == 0) return HalfUpQuotient(balance, periods);
  // In double precision (u = 2^-53), as B·r·(1 + 1/E) with E = (1+r)^n − 1: the balance, a and b
  // are exact as doubles (below 2^53); E is computed in double words to a relative error under
  // 2^-80 (GrowthLessOne); rounded to a double it carries 1 u and its reciprocal 1 u of its own;
  // 1 + 1/E, whose condition is at most 1, 1 u more: 3 u; r = a/b carries 1 u and the two
  // products 1 u each: 6 u in all (7 u with every higher-order term), 1e-15 of the payment.
  // Further than 2^-40 of it (1000 times more) from the half-cent, the estimate rounds as the
  // exact value does; nearer, or for payments beyond 2^52 cents, the integers decide. Plain
  // arithmetic: the program needs no libm.
  const double r = static_cast<double>(rate.numerator) / static_cast<double>(rate.denominator);
  const DoubleWord growth = GrowthLessOne(rate, periods);
  // Beyond 2^400, 1/E is below 2^-400 and 1 + 1/E is 1 well within the bound.
  const double excess = growth.hi > kFarGrowth ? 0 : 1 / growth.hi;
  const double estimate = static_cast<double>(balance) * r * (1 + excess);
  if (std::isfinite(estimate) && estimate < 0x1p52) {
    const double whole = std::floor(estimate);
    const double fraction = estimate - whole;  // exact
    if (std::fabs(fraction - 0.5) > estimate * 0x1p-40) {
      return static_cast<Cents>(whole) + (fraction > 0.5 ? 1 : 0);
    }
  }
  return ExactAnnuityPayment(balance, rate, periods);
}

}  // namespace vantrel::plan
