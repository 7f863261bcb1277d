#pragma once
// The words of Amortization 2's mode line that the totals window and the report header share.
#include <string>

#include "loan/loan_state.h"
#include "loan/summary.h"

namespace vantrel {

// "  3 Principals" for PayoffMode::Principals, else "  1 Principal"; the count as a number
// text. Fault(6) where the count does not fit 16 bits.
std::string PrincipalsWords(const LoanInput& input, PayoffMode mode);

}  // namespace vantrel
