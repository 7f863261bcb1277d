#pragma once
// A computed plan as one self-contained HTML page to read, print or send: the loan in words, a
// card per scenario, charts of the balances and of the interest paid, each scenario year by
// year and payment by payment.
#include <string>

#include "plan/plan.h"

namespace vantrel {

// Every figure on the page is one of the plan's cents or a sum of them; the texts that came
// from a plan file, scenario names above all, are escaped.
std::string PlanPage(const plan::Plan& plan, std::string_view version);

}  // namespace vantrel
