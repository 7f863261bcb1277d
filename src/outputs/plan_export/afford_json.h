#pragma once
// An affordability answer as JSON, for programs: {"schema": 1, "price", "down_payment", "loan",
// "housing": {its parts and "total"}, "pmi_charged", "debts", "total_debt", "income",
// "front_limit", "back_limit", "binds"}; amounts a month as strings with two decimals, as the
// plan's JSON writes them.
#include <string>

#include "plan/affordability.h"

namespace vantrel {

inline constexpr int kAffordJsonSchema = 1;

std::string AffordJson(const plan::AffordTerms& terms, const plan::Affordability& answer);

}  // namespace vantrel
