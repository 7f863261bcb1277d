#pragma once
// An affordability answer on the terminal: the price, the down payment and the loan; the
// housing payment's parts a month; the debts, the income and both ratios' limits; the ratio that
// binds. One figure a line, amounts grouped and aligned.
#include <string>

#include "plan/affordability.h"

namespace vantrel {

std::string AffordText(const plan::AffordTerms& terms, const plan::Affordability& answer);

}  // namespace vantrel
