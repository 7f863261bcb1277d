#pragma once
// The loan most tests and benchmarks run: 100000 over 360 months at 12 percent, the payment as
// the form reads it back from its text 1028.613, one principal prepaid with every payment.
#include "loan/loan_state.h"

namespace vantrel::testing {

// The single nearest to 0.01: the monthly rate of an APR of 12.
inline constexpr float kRate12 = 0.00999999977648258209228515625f;

inline LoanInput TypicalLoan() {
  LoanInput input;
  input.balance = 100000;
  input.terms = 360;
  input.apr = 12;
  input.apr_shown = 12;
  input.monthly_rate = kRate12;
  input.payment = 1028.613f;
  input.principals = 1;
  return input;
}

// The same loan paid off faster by 100 a month instead of the principal.
inline LoanInput MonthlyAmountLoan() {
  LoanInput input = TypicalLoan();
  input.principals = 0;
  input.monthly_amount = 100;
  return input;
}

}  // namespace vantrel::testing
