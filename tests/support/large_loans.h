#pragma once
// Loans whose figures run from ten billion to far beyond, for the windows and the header that
// must keep every money text in its 16 characters. The payments are below a month's interest,
// so the balance grows month by month; the rates are the singles nearest APR / 1200.
#include <cstdint>
#include <ostream>

#include "loan/loan_state.h"
#include "support/named_case.h"

namespace vantrel::testing {

struct LargeLoan {
  const char* name;
  LoanInput input;
};
inline LoanInput GrowingLoan(float balance, float apr, float monthly_rate, float payment,
                             int16_t principals) {
  LoanInput input;
  input.balance = balance;
  input.terms = 360;
  input.apr = input.apr_shown = apr;
  input.monthly_rate = monthly_rate;
  input.payment = payment;
  input.principals = principals;
  return input;
}

inline const LargeLoan kLargeLoans[] = {
    // 9999999 over 360 months at 30 percent, paying 1 a month: interest above ten billion, whose
    // digits no longer fit with commas.
    {"TenBillions", GrowingLoan(9999999, 30, 0.025f, 1, 0)},
    // Two principals more: the interest saved is below minus a trillion (exponent form).
    {"NegativeSaved", GrowingLoan(9999999, 30, 0.025f, 1, 2)},
    {"TenTrillions", GrowingLoan(1E+13f, 11, 0.0091666667f, 1E+11f, 1)},
    {"Nonillion", GrowingLoan(1E+30f, 11, 0.0091666667f, 1E+28f, 0)},
};

}  // namespace vantrel::testing
