#include "plan/annuity_payment.h"

#include <gmp.h>

#include <cmath>

namespace vantrel::plan {

namespace {

// An mpz_t that frees itself.
class Integer {
 public:
  Integer() { mpz_init(value_); }
  ~Integer() { mpz_clear(value_); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
  mpz_ptr get() { return value_; }

 private:
  mpz_t value_;
};

void SetInt64(mpz_ptr target, std::int64_t value) {
  // mpz_set_si takes a long, which is 64 bits wide on every platform the program builds for.
  static_assert(sizeof(long) == sizeof(std::int64_t));
  mpz_set_si(target, static_cast<long>(value));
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
  return static_cast<Cents>(mpz_get_si(numerator.get()));
}

Cents AnnuityPayment(Cents balance, RateFraction rate, int periods) {
  if (rate.numerator == 0) return HalfUpQuotient(balance, periods);
  // In double precision (u = 2^-53), with 1 − (1+r)^−n as −expm1(−n·log1p(r)), which cancels
  // nothing: the balance, a and b are exact as doubles (below 2^53); r = a/b carries 1 u;
  // log1p 2 u of its own (glibc's bound) and 1 u from r (its condition is at most 1); the
  // product by n 1 u; expm1 of −y ≤ 0 has a condition at most 1, so 4 u come through and 2 u
  // are its own; B·r and the quotient 2 u more: 9 u in all, 1e-15 of the payment. Further than
  // 2^-40 of it (800 times more) from the half-cent, the estimate rounds as the exact value
  // does; nearer, or for payments beyond 2^52 cents, the integers decide.
  const double r = static_cast<double>(rate.numerator) / static_cast<double>(rate.denominator);
  const double estimate =
      static_cast<double>(balance) * r / -std::expm1(-static_cast<double>(periods) * std::log1p(r));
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
