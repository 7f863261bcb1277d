#pragma once
// The rate of a loan from its balance, payment and term.
#include "core/steps.h"
#include "loan/loan_state.h"

namespace vantrel {

inline constexpr int kMaxRateIterations = 100;
// A Newton iteration on the monthly rate; returns its output value, the Apr. It gives up after
// kMaxRateIterations iterations without settling: it then throws Fault(6) to its caller, whose
// store of the rate is the failing step, and leaves its output value.
float SolveRate(LoanState& loan, ErrorHandling& errors);

}  // namespace vantrel
