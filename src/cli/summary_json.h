#pragma once
// The figures of both totals windows and the loan as one JSON object, for scripts.
#include <string>

#include "loan/loan_state.h"

namespace vantrel {

// Money amounts are strings holding the money text of the totals windows and report headers
// without its blanks and commas; AprShown is a string holding the number text of the report
// header without its blank; counts are numbers. Throws Fault(6) for a figure beyond the range
// of a single, as the totals windows would.
std::string SummaryJson(const LoanState& loan);

}  // namespace vantrel
