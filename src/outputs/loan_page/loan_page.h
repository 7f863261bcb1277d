#pragma once
// The loan as one self-contained HTML page to read, print or send: the loan as typed and as the
// form stored it, both totals windows' figures, charts of both balances and of the interest
// paid, and both schedules month by month.
#include <string>

#include "loan/loan_state.h"
#include "words/loan_fields.h"

namespace vantrel {

// The page for the loan typed as `typed` and computed by the screens into `loan`: every figure
// is a money text of the totals windows or an amount as the schedule table rounds it.
std::string LoanPage(const LoanTexts& typed, const LoanState& loan);

}  // namespace vantrel
