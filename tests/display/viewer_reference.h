#pragma once
// What the viewer and the totals windows must show, worked out here without the program's own
// schedule, figure or text code: a long-double recurrence stored to float at every step, the
// comparison figures summed the same way, and the money text built from the float's exact
// decimal expansion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "loan/loan_state.h"

namespace vantrel::testing {

inline float Store(long double value) {
  return static_cast<float>(value);
}

struct ReferenceLoan {
  AmortizationSchedule one;  // Amortization 1
  AmortizationSchedule two;  // Amortization 2
  int end1 = 0;              // the month after the last of Amortization 1
  int length2 = 0;           // payments of Amortization 2
};

inline void ReferenceSchedule1(const LoanInput& input, ReferenceLoan& ref) {
  AmortizationSchedule& s = ref.one;
  float balance = input.balance;
  int i = 1;
  for (; i <= input.terms; ++i) {
    const float interest = Store(static_cast<long double>(balance) * input.monthly_rate);
    s.month_interest[i] = interest;
    s.interest_total = Store(static_cast<long double>(s.interest_total) + interest);
    const float principal = Store(static_cast<long double>(input.payment) - interest);
    s.month_principal[i] = principal;
    s.principal_total = Store(static_cast<long double>(s.principal_total) + principal);
    balance = Store(static_cast<long double>(balance) - principal);
    s.month_balance[i] = balance;
  }
  ref.end1 = i;
}

// A fixed amount on top of every payment, until the balance is exactly 0.
inline void ReferenceMonthlyAmount(const LoanInput& input, ReferenceLoan& ref) {
  AmortizationSchedule& s = ref.two;
  const float payment = Store(static_cast<long double>(input.payment) + input.monthly_amount);
  float balance = input.balance;
  for (int m = 1; m <= input.terms; ++m) {
    const float interest = Store(static_cast<long double>(balance) * input.monthly_rate);
    s.month_interest[m] = interest;
    s.interest_total = Store(static_cast<long double>(s.interest_total) + interest);
    float principal = Store(static_cast<long double>(payment) - interest);
    s.month_principal[m] = principal;
    principal = std::min(principal, balance);
    s.principal_total = Store(static_cast<long double>(s.principal_total) + principal);
    balance = Store(static_cast<long double>(balance) - principal);
    s.month_balance[m] = balance;
    if (balance == 0) {
      ref.length2 = m;
      return;
    }
  }
}

// Each payment an ordinary month and Principals months more, whose interest is not charged; the
// first month whose principal passes the balance ends it after its current step.
inline void ReferencePrincipals(const LoanInput& input, ReferenceLoan& ref) {
  AmortizationSchedule& s = ref.two;
  const long double divisor = input.principals == 1 ? 2 : input.principals;
  const int bound = input.principals == 0
                        ? input.terms
                        : static_cast<int>(std::nearbyint(input.terms / divisor));  // ties even
  float balance = input.balance;
  bool paid_off = false;
  int m = 1;
  for (; m <= bound; ++m) {
    const float interest = Store(static_cast<long double>(balance) * input.monthly_rate);
    s.month_interest[m] = interest;
    s.interest_total = Store(static_cast<long double>(s.interest_total) + interest);
    float paid = Store(static_cast<long double>(input.payment) - interest);
    paid_off = paid_off || paid > balance;
    balance = Store(static_cast<long double>(balance) - paid);
    for (int k = 1; k <= input.principals; ++k) {
      const float ahead_interest = Store(static_cast<long double>(balance) * input.monthly_rate);
      const float ahead = Store(static_cast<long double>(input.payment) - ahead_interest);
      paid_off = paid_off || ahead > balance;
      paid = Store(static_cast<long double>(paid) + ahead);
      balance = Store(static_cast<long double>(balance) - ahead);
      if (paid_off) break;
    }
    s.month_principal[m] = paid;
    s.month_balance[m] = balance;
    s.principal_total = Store(static_cast<long double>(paid) + s.principal_total);
    if (paid_off) break;
  }
  // A bound below 1 makes no payment; the loan figures count such a length as none.
  ref.length2 = std::max(std::min(bound, m), 0);
}

inline ReferenceLoan ComputeReference(const LoanInput& input) {
  ReferenceLoan ref;
  ReferenceSchedule1(input, ref);
  if (input.monthly_amount > 0) {
    ReferenceMonthlyAmount(input, ref);
  } else {
    ReferencePrincipals(input, ref);
  }
  return ref;
}

// The comparison figures: extended-precision sums from left to right, one rounding to float.
struct ReferenceFigures {
  int payments1, payments2;
  float interestPaid1, principalPaid1, totalPaid1;
  float interestPaid2, principalPaid2, totalPaid2, interestSaved, lastPayment;
};

inline ReferenceFigures FiguresOf(const LoanInput& input, const ReferenceLoan& ref) {
  using L = long double;
  const AmortizationSchedule& a = ref.one;
  const AmortizationSchedule& b = ref.two;
  const float left_after = a.month_balance[ref.end1 - 1];
  const int n = ref.length2;
  return ReferenceFigures{
      input.terms,
      n,
      a.interest_total,
      Store(L(left_after) + a.principal_total),
      Store(L(a.interest_total) + a.principal_total + left_after),
      b.interest_total,
      Store(L(b.month_balance[n]) + b.principal_total),
      Store(L(b.interest_total) + b.principal_total + b.month_balance[n]),
      Store(L(a.interest_total) - b.interest_total),
      Store(L(b.month_interest[n]) + b.month_principal[n] + b.month_balance[n]),
  };
}

// Keeps the first `count` digits of a digit string, half up on the first digit dropped; a carry
// out of the first digit raises the exponent of the first digit.
inline void RoundDigitsHalfUp(std::string& digits, int& first_exponent, std::size_t count) {
  if (digits.size() <= count) return;
  const bool up = digits[count] >= '5';
  digits.resize(count);
  for (std::size_t i = count; up && i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  if (up) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++first_exponent;
  }
}

// The money text of a non-negative amount below 10,000,000: its exact decimal digits rounded
// half up to 16 and then to 7 significant digits (the precision a single is written with); more
// than two decimals left are rounded half up to cents; thousands commas; no "0" before the point
// below 1 except for zero itself; right-justified in 16 characters.
inline std::string ExpectedMoney(float amount) {
  if (!(amount >= 0 && amount < 1e7f)) {
    ADD_FAILURE() << "no reference money text for " << amount;
    return {};
  }
  std::string whole;
  std::string cents_text = "00";
  if (amount == 0) {
    whole = "0";
  } else {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.60e", static_cast<double>(amount));  // exact digits
    const std::string text = buffer;
    const std::size_t e_at = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e_at - 2);
    int first_exponent = std::stoi(text.substr(e_at + 1));
    RoundDigitsHalfUp(digits, first_exponent, 16);
    RoundDigitsHalfUp(digits, first_exponent, 7);
    digits.erase(digits.find_last_not_of('0') + 1);
    // The amount is mantissa * 10^scale with a whole number mantissa of up to 7 digits.
    long long mantissa = std::stoll(digits);
    const int scale = first_exponent + 1 - static_cast<int>(digits.size());
    long long cents = mantissa;
    if (scale + 2 >= 0) {
      for (int i = 0; i < scale + 2; ++i) cents *= 10;
    } else {
      long long unit = 1;
      for (int i = 0; i < -(scale + 2); ++i) unit *= 10;
      cents = mantissa / unit + (mantissa % unit * 2 >= unit ? 1 : 0);
    }
    if (cents >= 100) whole = std::to_string(cents / 100);
    cents_text = std::string(1, static_cast<char>('0' + cents / 10 % 10)) +
                 static_cast<char>('0' + cents % 10);
  }
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) {
    whole.insert(static_cast<std::size_t>(at), ",");
  }
  const std::string money = whole + "." + cents_text;
  return std::string(16 - money.size(), ' ') + money;
}

}  // namespace vantrel::testing
