#pragma once
// The ledger: every scenario's periods in whole cents, exactly as docs/plan.md states the rules.
#include <vector>

#include "plan/plan.h"

namespace vantrel::plan {

// Throws PlanRefused when a scenario cannot be paid off as asked (a payment that does not
// cover a period's interest outside an interest-only period, a term beyond 50 years, ...).
ScenarioPlan ComputeScenario(const Scenario& scenario);
// Its summary alone, the same figures, each period added as it is complete and none kept;
// without `disclosed` no disclosure is computed (a plan book's line that writes none).
PlanSummary SummarizeScenario(const Scenario& scenario, bool disclosed = true);
// Whether a computed plan keeps its periods, or only each scenario's summary: an output of the
// summaries alone then holds no period at all.
enum class KeptPeriods { All, None };

// Every scenario in order; with more than one, a refusal's message begins with the scenario's
// name (scenario "fast": the payment ...).
Plan ComputePlan(const std::vector<Scenario>& scenarios, KeptPeriods kept = KeptPeriods::All);

// What `other` saves against `first` (the base).
Savings SavingsOf(const ScenarioPlan& first, const ScenarioPlan& other);

}  // namespace vantrel::plan
