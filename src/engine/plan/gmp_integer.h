#pragma once
// GMP's integers as the plan's exact figures use them: one that frees itself, and 64-bit values
// in and out on every platform.
#include <gmp.h>

#include <cstdint>

namespace vantrel::plan {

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

// mpz_set_si and mpz_get_si take a long, which is 32 bits wide on WebAssembly: there the
// magnitude goes in and out as one 64-bit word.
void SetInt64(mpz_ptr target, std::int64_t value);
// For |value| below 2^63.
std::int64_t Int64Of(mpz_srcptr value);

}  // namespace vantrel::plan
