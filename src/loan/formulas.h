#pragma once
// The loan formulas and solvers. Each numbered step of an algorithm is one step of the step
// model: a fault goes to the active error handler and the routine goes on with its next step.
#include <cstdint>
#include <string_view>

#include "loan/loan_state.h"
#include "platform/steps.h"

namespace vantrel {

inline constexpr float kRateDivisor = 1200.0f;
// Balance and Payment must exceed this, Terms must exceed kTermThreshold, for a formula to apply.
inline constexpr float kAmountThreshold = 99.0f;
inline constexpr int16_t kTermThreshold = 11;

// Apr / 1200 rounded to a single: the monthly rate set after each edit of the rate field.
float MonthlyRateFor(float apr);

void ComputePayment(LoanState& loan, ErrorHandling& errors);
// Each returns its output value (kept from the last successful call when the step failed).
float SolvePaymentCount(LoanState& loan, ErrorHandling& errors);
inline constexpr int kMaxRateIterations = 100;
// SolveRate gives up after kMaxRateIterations iterations without settling: it then throws Fault(6)
// to its caller, whose store of the rate is the failing step, and leaves its output value.
float SolveRate(LoanState& loan, ErrorHandling& errors);
float SolvePresentValue(LoanState& loan, ErrorHandling& errors);
float RoundToCents(LoanState& loan, ErrorHandling& errors, CentsField field, std::string_view text);
// Acts only when exit_key is 72 (Up): solves at most one of Terms, Apr, Balance.
void SolveMissingValue(LoanState& loan, ErrorHandling& errors, int16_t exit_key);

}  // namespace vantrel
