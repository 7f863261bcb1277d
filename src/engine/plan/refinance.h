#pragma once
// A refinance: the base's periods before it, then a new loan for the balance left, and what the
// new loan saves against staying with the base's (docs/plan.md, "Refinance").
#include <string>

#include "plan/ledger.h"
#include "plan/plan.h"

namespace vantrel::plan {

// The plan of `scenario`, which refinances `base` for the scenario's terms. Throws PlanRefused for
// a date on or before the base's first payment or after its last, or new terms the ledger refuses.
ScenarioPlan ComputeRefinance(const Scenario& base, const Scenario& scenario, KeptPeriods kept);

// Where the new loan ends after the old one would have: "The new loan ends 2061-01-01, 5 years
// after the old one would." (so that the interest saved does not hide it); else "".
std::string LaterPayoffSentence(const PlanSummary& summary);

}  // namespace vantrel::plan
