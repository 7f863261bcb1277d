/*
 * Carries 64-bit integers into and out of GMP: through its long functions where a long is wide
 * enough, elsewhere with magnitude and sign apart, because mpz_import and mpz_export ignore the
 * sign.
 */
#include "plan/gmp_integer.h"

namespace vantrel::plan {

void SetInt64(mpz_ptr target, std::int64_t value) {
  if constexpr (sizeof(long) == sizeof(std::int64_t)) {
    mpz_set_si(target, static_cast<long>(value));
  } else {
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    mpz_import(target, 1, -1, sizeof magnitude, 0, 0, &magnitude);
    if (value < 0) mpz_neg(target, target);
  }
}

std::int64_t Int64Of(mpz_srcptr value) {
  if constexpr (sizeof(long) == sizeof(std::int64_t)) {
    return mpz_get_si(value);
  } else {
    // Must start at 0, as mpz_export writes no word for a zero value.
    std::uint64_t magnitude = 0;
    mpz_export(&magnitude, nullptr, -1, sizeof magnitude, 0, 0, value);
    const auto signed_magnitude = static_cast<std::int64_t>(magnitude);
    return mpz_sgn(value) < 0 ? -signed_magnitude : signed_magnitude;
  }
}

}  // namespace vantrel::plan
