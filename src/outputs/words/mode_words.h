#pragma once
// The words of Amortization 2's mode line, which the totals window, the report header and the
// page share.
#include <cstddef>
#include <string>

#include "loan/loan_state.h"
#include "loan/summary.h"

namespace vantrel {

// The room inside the totals window's frame, where the whole mode line must fit.
inline constexpr std::size_t kModeLineWidth = 33;

// "  3 Principals" for PayoffMode::Principals, else "  1 Principal"; the count as a number
// text. Fault(6) where the count does not fit 16 bits.
std::string PrincipalsWords(const LoanInput& input, PayoffMode mode);
// The right totals window's mode line, how Amortization 2 pays off faster ("2 Principals",
// "1 Principal Plus $100.00"), with the leading blank of a count; Fault(6) as PrincipalCount.
std::string Amortization2ModeLine(const LoanInput& input);

}  // namespace vantrel
