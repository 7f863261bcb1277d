#pragma once
// How many months of each schedule the command line's outputs show.
#include <algorithm>

#include "loan/loan_state.h"
#include "loan/summary.h"

namespace vantrel {

struct ScheduleLengths {
  int months1 = 0;  // Amortization 1: its Terms
  int months2 = 0;  // Amortization 2: its payments, Payments2
  int rows = 0;     // a row per month up to the longer of the two
};

// The tables end at month 360, whatever the counts say, and a count below 0 shows nothing.
inline ScheduleLengths LengthsOf(const LoanState& loan) {
  const int months1 = std::clamp<int>(loan.input.terms, 0, kMaxMonths);
  const int months2 = Payments2(loan);
  return {months1, months2, std::max(months1, months2)};
}

}  // namespace vantrel
