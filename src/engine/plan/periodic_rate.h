#pragma once
// A period's rate as an exact fraction, and a share of a balance at it rounded to the cent.
#include <cstdint>

#include "plan/plan_terms.h"

namespace vantrel::plan {

// numerator / denominator, reduced; the annual percentage divided by the periods of a year.
struct RateFraction {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
};

// `annual` percent divided by `divisor` (the periods of a year), exactly.
RateFraction PeriodicRate(DecimalRate annual, int divisor);

// cents × rate, exactly, then rounded to the cent as `rounding` says (Nearest: half up).
Cents RoundedShare(Cents cents, RateFraction rate, InterestRounding rounding);

// numerator / denominator rounded half up; both positive, or the numerator 0.
Cents HalfUpQuotient(__int128 numerator, __int128 denominator);

}  // namespace vantrel::plan
