#pragma once
// The loan formulas and solvers. Each numbered step of an algorithm is one step of the step
// model: a fault goes to the active error handler and the routine goes on with its next step.
#include <cstdint>
#include <string_view>

#include "loan/loan_state.h"
#include "platform/steps.h"

namespace vantrel {

inline constexpr float kRateDivisor = 1200.0f;

void ComputePayment(LoanState& loan, ErrorHandling& errors);
// Each returns its output value (kept from the last successful call when the step failed).
float SolvePaymentCount(LoanState& loan, ErrorHandling& errors);
float SolveRate(LoanState& loan, ErrorHandling& errors);
float SolvePresentValue(LoanState& loan, ErrorHandling& errors);
float RoundToCents(LoanState& loan, ErrorHandling& errors, CentsField field, std::string_view text);
// Acts only when exit_key is 72 (Up): solves at most one of Terms, Apr, Balance.
void SolveMissingValue(LoanState& loan, ErrorHandling& errors, int16_t exit_key);

}  // namespace vantrel
