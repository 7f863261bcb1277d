#pragma once
// The annuity payment that pays a balance off in equal periods, computed exactly.
#include "plan/periodic_rate.h"

namespace vantrel::plan {

// B·r·(1+r)^n / ((1+r)^n − 1) for the balance B, the periodic rate r and n periods, rounded half
// up to the cent; B / n, rounded half up, at a zero rate.
Cents AnnuityPayment(Cents balance, RateFraction rate, int periods);

}  // namespace vantrel::plan
