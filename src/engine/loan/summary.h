#pragma once
// The summary figures that compare both schedules, and what the mode lines name.
#include <cstdint>

#include "loan/loan_state.h"

namespace vantrel {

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
// What settles Amortization 2 in its last payment: that payment's interest plus the principal it
// actually repaid, the stored principal capped at the balance left before it (as the
// monthly-amount loop caps it for its total). LastPayment instead adds the stored principal,
// which in monthly-amount mode is the full payment's, and the balance left after it.
float FinalPayment2(const LoanState& loan);
float RegularPayment(const LoanState& loan);
// Principals + 1 in 16-bit arithmetic, as the mode lines count principals: Fault(6) at 32767.
int16_t PrincipalCount(const LoanInput& input);

// How Amortization 2 pays off faster, as its mode lines name it: several principals a payment,
// one principal plus a monthly amount, or one principal alone.
enum class PayoffMode { Principals, MonthlyAmount, OnePrincipal };
// The choice of both mode lines; Fault(6) with PrincipalCount.
PayoffMode PayoffModeShown(const LoanInput& input);

}  // namespace vantrel
