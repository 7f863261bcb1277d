#pragma once
// What a plan's terms must be before a ledger is computed from them.
#include "plan/plan_terms.h"

namespace vantrel::plan {

// The largest amount of money a plan takes (a hundred billion): every product of the ledger then
// stays far inside 128 bits and every total inside 64.
inline constexpr Cents kMaxCents = 10'000'000'000'000;
inline constexpr int kMaxYears = 50;

// The points in cents: `points` percent of the amount, rounded half up to the cent.
Cents PointsCents(const PlanTerms& terms);

// Throws PlanRefused, naming what is wrong, for terms no ledger can be computed from.
void CheckTerms(const PlanTerms& terms);

}  // namespace vantrel::plan
