#pragma once
// An adjustable rate turned into what the ledger already takes: the rate of each reset depends on
// the note's terms alone (the index in force, the rate before, the caps, the floor, the
// rounding), never on a balance, so the resets are worked out before the ledger runs, as dated
// rate changes, and the summary's rate path is read from the payments the ledger then made.
#include <chrono>
#include <cstdint>
#include <vector>

#include "plan/plan.h"
#include "plan/plan_terms.h"

namespace vantrel::plan {

// A rate in billionths of a percent, exactly (every rate has at most nine decimals), and back in
// the fewest decimals that hold it.
std::int64_t Billionths(DecimalRate rate);
DecimalRate RateOfBillionths(std::int64_t billionths);

// The highest rate a reset may set (the start rate plus the lifetime cap), and the lowest.
DecimalRate ArmCeiling(const PlanTerms& terms);
DecimalRate ArmFloor(const ArmTerms& arm);

// One reset within the term: the first period dated on or after its date, and the rate from it.
struct ArmReset {
  int n = 0;
  std::chrono::year_month_day date;  // the period's
  DecimalRate rate;
};

// Refuses adjustable-rate terms that cannot be meant (caps, margin or rounding out of range, a
// floor above the lifetime cap, rate changes beside the resets, no reset within the term).
void CheckArm(const PlanTerms& terms);
// Every reset of `terms.arm` within the term, in order.
std::vector<ArmReset> ArmResets(const PlanTerms& terms);
// The terms with each reset as a rate change, and no adjustable rate.
PlanTerms WithResetRates(const PlanTerms& terms, const std::vector<ArmReset>& resets);

// The summary's rate path (the resets up to the last payment, each with the scheduled payment
// from it) and its highest scheduled payment, first paid on max_payment_date.
void AddRatePath(const PlanTerms& terms, const std::vector<ArmReset>& resets, PlanSummary& summary);

}  // namespace vantrel::plan
