#include "plan/annuity_payment.h"

#include <gmp.h>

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

Cents AnnuityPayment(Cents balance, RateFraction rate, int periods) {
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

}  // namespace vantrel::plan
