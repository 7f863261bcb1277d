#pragma once
// An amount rounded to whole cents as the cents rounding delivers it.
#include "text/money_text.h"

namespace vantrel::testing {

// The count of cents times the cent step, rounded once to a single (the product is exact in a
// long double for any count below 2^40). Not always the single nearest to cents / 100: 268 cents
// give the single just below 2.68.
inline float Cents(long long cents) {
  return static_cast<float>(static_cast<long double>(cents) * kCentStep);
}

}  // namespace vantrel::testing
