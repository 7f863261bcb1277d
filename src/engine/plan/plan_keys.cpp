/*
 * Holds one constant table that ties each plan key to its spelling, its kind and the place of a
 * date in its text. The lookups are linear scans of that table, from key to entry or from a name
 * to key, so a change to a row reaches them all.
 */
#include "plan/plan_keys.h"

#include <algorithm>

namespace vantrel::plan {

namespace {

// Each PlanKey value has exactly one row, and a new value needs one too. Names are written with
// '-', never '_', because PlanKeyNamed turns underscores into dashes before it compares. Rows
// without a fourth item get DatePlace::None.
constexpr PlanKeyEntry kPlanKeys[] = {
    {"amount", PlanKey::Amount, KeyKind::Value},
    {"rate", PlanKey::Rate, KeyKind::Value},
    {"term", PlanKey::Term, KeyKind::Value},
    {"period", PlanKey::Period, KeyKind::Value},
    {"accelerated", PlanKey::Accelerated, KeyKind::Flag},
    {"start", PlanKey::Start, KeyKind::Value, DatePlace::Whole},
    {"payment", PlanKey::Payment, KeyKind::Value},
    {"interest-rounding", PlanKey::InterestRounding, KeyKind::Value},
    {"extra", PlanKey::Extra, KeyKind::List},
    {"yearly", PlanKey::Yearly, KeyKind::List},
    {"lump", PlanKey::Lump, KeyKind::List, DatePlace::AfterColon},
    {"recast", PlanKey::Recast, KeyKind::Flag},
    {"rate-change", PlanKey::RateChange, KeyKind::List, DatePlace::AfterColon},
    {"interest-only", PlanKey::InterestOnly, KeyKind::Value},
    {"balloon", PlanKey::Balloon, KeyKind::Value},
    {"tax", PlanKey::Tax, KeyKind::Value},
    {"insurance", PlanKey::Insurance, KeyKind::Value},
    {"hoa", PlanKey::Hoa, KeyKind::Value},
    {"pmi", PlanKey::Pmi, KeyKind::Value},
    {"home-value", PlanKey::HomeValue, KeyKind::Value},
    {"pmi-until", PlanKey::PmiUntil, KeyKind::Value},
    {"arm", PlanKey::Arm, KeyKind::Value},
    {"index", PlanKey::Index, KeyKind::Value},
    {"margin", PlanKey::Margin, KeyKind::Value},
    {"caps", PlanKey::Caps, KeyKind::Value},
    {"floor", PlanKey::Floor, KeyKind::Value},
    {"arm-rounding", PlanKey::ArmRounding, KeyKind::Value},
    {"index-change", PlanKey::IndexChange, KeyKind::List, DatePlace::AfterColon},
    {"worst-case", PlanKey::WorstCase, KeyKind::Flag},
    {"points", PlanKey::Points, KeyKind::Value},
    {"fees", PlanKey::Fees, KeyKind::Value},
    {"closing-costs", PlanKey::ClosingCosts, KeyKind::Value},
    {"closing", PlanKey::Closing, KeyKind::Value, DatePlace::Whole},
    {"refinance", PlanKey::Refinance, KeyKind::Value, DatePlace::Whole},
    {"finance-costs", PlanKey::FinanceCosts, KeyKind::Flag},
    {"horizon", PlanKey::Horizon, KeyKind::Value},
};

}  // namespace

std::span<const PlanKeyEntry> PlanKeys() {
  return kPlanKeys;
}

// The search result is dereferenced directly, which relies on the key having its row. The
// reference points into the constant table and stays valid for the whole run.
const PlanKeyEntry& EntryOf(PlanKey key) {
  return *std::find_if(std::begin(kPlanKeys), std::end(kPlanKeys),
                       [key](const PlanKeyEntry& entry) { return entry.key == key; });
}

std::string KeyName(PlanKey key) {
  return std::string(EntryOf(key).name);
}

// Works on a copy: "rate_change" becomes "rate-change" and matches. Case counts, so "Rate" finds
// nothing, and an unknown name is reported by an empty result, leaving the message to the caller.
std::optional<PlanKey> PlanKeyNamed(std::string_view name) {
  std::string dashed(name);
  std::replace(dashed.begin(), dashed.end(), '_', '-');
  for (const PlanKeyEntry& entry : kPlanKeys) {
    if (entry.name == dashed) return entry.key;
  }
  return std::nullopt;
}

}  // namespace vantrel::plan
