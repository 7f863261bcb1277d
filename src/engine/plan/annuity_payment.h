#pragma once
// The annuity payment that pays a balance off in equal periods, exact to the cent.
#include "plan/periodic_rate.h"

namespace vantrel::plan {

// B·r·(1+r)^n / ((1+r)^n − 1) for the balance B, the periodic rate r and n periods, rounded half
// up to the cent; B / n, rounded half up, at a zero rate. Estimated in double precision, and
// computed exactly (ExactAnnuityPayment) wherever the estimate's error bound reaches the
// half-cent that decides the rounding, so the cent is always the exact one.
Cents AnnuityPayment(Cents balance, RateFraction rate, int periods);

// The same in integers alone, on GMP.
Cents ExactAnnuityPayment(Cents balance, RateFraction rate, int periods);

}  // namespace vantrel::plan
