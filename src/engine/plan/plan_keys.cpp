#include "plan/plan_keys.h"

#include <algorithm>

namespace vantrel::plan {

namespace {

constexpr PlanKeyEntry kPlanKeys[] = {
    {"amount", PlanKey::Amount, KeyKind::Value},
    {"rate", PlanKey::Rate, KeyKind::Value},
    {"term", PlanKey::Term, KeyKind::Value},
    {"period", PlanKey::Period, KeyKind::Value},
    {"accelerated", PlanKey::Accelerated, KeyKind::Flag},
    {"start", PlanKey::Start, KeyKind::Value},
    {"payment", PlanKey::Payment, KeyKind::Value},
    {"interest-rounding", PlanKey::InterestRounding, KeyKind::Value},
    {"extra", PlanKey::Extra, KeyKind::List},
    {"yearly", PlanKey::Yearly, KeyKind::List},
    {"lump", PlanKey::Lump, KeyKind::List},
    {"recast", PlanKey::Recast, KeyKind::Flag},
    {"rate-change", PlanKey::RateChange, KeyKind::List},
    {"interest-only", PlanKey::InterestOnly, KeyKind::Value},
    {"balloon", PlanKey::Balloon, KeyKind::Value},
    {"tax", PlanKey::Tax, KeyKind::Value},
    {"insurance", PlanKey::Insurance, KeyKind::Value},
    {"hoa", PlanKey::Hoa, KeyKind::Value},
    {"pmi", PlanKey::Pmi, KeyKind::Value},
    {"home-value", PlanKey::HomeValue, KeyKind::Value},
    {"pmi-until", PlanKey::PmiUntil, KeyKind::Value},
    {"points", PlanKey::Points, KeyKind::Value},
    {"fees", PlanKey::Fees, KeyKind::Value},
    {"closing-costs", PlanKey::ClosingCosts, KeyKind::Value},
    {"closing", PlanKey::Closing, KeyKind::Value},
    {"refinance", PlanKey::Refinance, KeyKind::Value},
    {"finance-costs", PlanKey::FinanceCosts, KeyKind::Flag},
    {"horizon", PlanKey::Horizon, KeyKind::Value},
};

}  // namespace

std::span<const PlanKeyEntry> PlanKeys() {
  return kPlanKeys;
}

const PlanKeyEntry& EntryOf(PlanKey key) {
  return *std::find_if(std::begin(kPlanKeys), std::end(kPlanKeys),
                       [key](const PlanKeyEntry& entry) { return entry.key == key; });
}

std::string KeyName(PlanKey key) {
  return std::string(EntryOf(key).name);
}

std::optional<PlanKey> PlanKeyNamed(std::string_view name) {
  std::string dashed(name);
  std::replace(dashed.begin(), dashed.end(), '_', '-');
  for (const PlanKeyEntry& entry : kPlanKeys) {
    if (entry.name == dashed) return entry.key;
  }
  return std::nullopt;
}

}  // namespace vantrel::plan
