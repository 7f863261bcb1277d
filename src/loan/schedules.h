#pragma once
// Both amortization schedules and the summary figures that compare them.
#include <cstdint>

#include "loan/loan_state.h"
#include "platform/steps.h"

namespace vantrel {

void ComputeSchedules(LoanState& loan, ErrorHandling& errors);

// The summary figures, evaluated where they are shown: extended precision from left to right,
// rounded to a single. Each throws Fault(6) when the result lies beyond the single range.
int16_t Payments1(const LoanState& loan);
int16_t Payments2(const LoanState& loan);
float InterestPaid1(const LoanState& loan);
float PrincipalPaid1(const LoanState& loan);
float TotalPaid1(const LoanState& loan);
float InterestPaid2(const LoanState& loan);
float PrincipalPaid2(const LoanState& loan);
float TotalPaid2(const LoanState& loan);
float InterestSaved(const LoanState& loan);
float LastPayment(const LoanState& loan);
float RegularPayment(const LoanState& loan);
// Principals + 1 in 16-bit arithmetic, as the mode lines count principals: Fault(6) at 32767.
int16_t PrincipalCount(const LoanInput& input);

}  // namespace vantrel
