#pragma once
// The loan formulas: the monthly rate, the payment, the count of payments, the present value and
// the rounding of typed amounts to cents. Each numbered step of an algorithm is one step of the
// step model: a fault goes to the active error handler and the routine goes on with its next step.
#include <cstdint>
#include <string_view>

#include "core/steps.h"
#include "loan/loan_state.h"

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
float SolvePresentValue(LoanState& loan, ErrorHandling& errors);
float RoundToCents(LoanState& loan, ErrorHandling& errors, CentsField field, std::string_view text);

}  // namespace vantrel
