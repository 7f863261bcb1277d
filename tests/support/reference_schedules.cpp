#include "support/reference_schedules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vantrel::reference {

namespace {

using Ext = long double;

float Single(Ext value) {
  return static_cast<float>(value);
}

// The first step of every month of Amortization 1 and every payment of Amortization 2: the
// interest on the balance, stored in row i and added to the total.
float ChargeInterest(Schedule& s, int i, float b, float rate) {
  const float interest = Single(Ext(b) * rate);
  s.interest[i] = interest;
  s.interest_total = Single(Ext(s.interest_total) + interest);
  return interest;
}

void Amortization1(Loan& loan) {
  const LoanInput& input = loan.input;
  Schedule& s = loan.first;
  float b = input.balance;
  int i = 1;
  for (; i <= input.terms; ++i) {
    const float interest = ChargeInterest(s, i, b, input.monthly_rate);
    const float principal = Single(Ext(input.payment) - interest);
    s.principal[i] = principal;
    s.principal_total = Single(Ext(s.principal_total) + principal);
    b = Single(Ext(b) - principal);
    s.balance[i] = b;
  }
  loan.schedule1_end = i;
}

// A fixed amount on top of every payment until the balance is exactly 0; the table keeps the
// uncapped principal, the total the capped one.
void MonthlyAmountMode(Loan& loan) {
  LoanInput& input = loan.input;
  Schedule& s = loan.second;
  input.payment = Single(Ext(input.payment) + input.monthly_amount);
  float b = input.balance;
  int m = 1;
  for (; m <= input.terms; ++m) {
    const float interest = ChargeInterest(s, m, b, input.monthly_rate);
    float principal = Single(Ext(input.payment) - interest);
    s.principal[m] = principal;
    if (principal > b) principal = b;
    s.principal_total = Single(Ext(s.principal_total) + principal);
    b = Single(Ext(b) - principal);
    s.balance[m] = b;
    if (!(std::fabs(b) > 0)) {
      loan.schedule2_length = m;
      break;
    }
  }
  loan.schedule2_end = m;
}

// Each payment an ordinary month and Principals months more whose interest is not charged. The
// flag is looked at only after each prepaid month and after the payment, so a payoff in the
// ordinary month still lets one prepaid month follow.
void PrincipalsMode(Loan& loan) {
  const LoanInput& input = loan.input;
  Schedule& s = loan.second;
  const Ext divisor = input.principals == 1 ? 2 : input.principals;
  loan.payment_bound = input.principals == 0
                           ? input.terms
                           : static_cast<int>(std::nearbyint(input.terms / divisor));  // ties even
  float b = input.balance;
  int m = 1;
  for (; m <= loan.payment_bound; ++m) {
    const float interest = ChargeInterest(s, m, b, input.monthly_rate);
    const float principal = Single(Ext(input.payment) - interest);
    if (principal > b) loan.paid_off = true;
    s.principal[m] = principal;
    b = Single(Ext(b) - principal);
    s.balance[m] = b;
    for (int k = 1; k <= input.principals; ++k) {
      const float ahead = Single(Ext(input.payment) - Single(Ext(b) * input.monthly_rate));
      if (ahead > b) loan.paid_off = true;
      s.principal[m] = Single(Ext(s.principal[m]) + ahead);
      b = Single(Ext(b) - ahead);
      s.balance[m] = b;
      if (loan.paid_off) break;
    }
    s.principal_total = Single(Ext(s.principal[m]) + s.principal_total);
    if (loan.paid_off) break;
  }
  loan.schedule2_end = m;
  // A bound below 1 makes no payment; the figures count such a length as none.
  loan.schedule2_length = std::max(std::min(loan.payment_bound, m), 0);
}

}  // namespace

Loan Amortize(LoanInput input) {
  Loan loan;
  if (input.terms < 0 || input.terms > 360) {
    ADD_FAILURE() << "no reference schedule for a term of " << input.terms << " months";
    return loan;
  }
  loan.input = input;
  Amortization1(loan);
  if (input.monthly_amount > 0) {
    MonthlyAmountMode(loan);
  } else {
    PrincipalsMode(loan);
  }
  return loan;
}

Figures FiguresOf(const Loan& loan) {
  const Schedule& s1 = loan.first;
  const Schedule& s2 = loan.second;
  const float left1 = s1.balance[loan.schedule1_end - 1];
  const int n = loan.schedule2_length;
  return Figures{
      .payments1 = loan.input.terms,
      .payments2 = loan.schedule2_length,
      .interest_paid1 = s1.interest_total,
      .principal_paid1 = Single(Ext(left1) + s1.principal_total),
      .total_paid1 = Single(Ext(s1.interest_total) + s1.principal_total + left1),
      .interest_paid2 = s2.interest_total,
      .principal_paid2 = Single(Ext(s2.balance[n]) + s2.principal_total),
      .total_paid2 = Single(Ext(s2.interest_total) + s2.principal_total + s2.balance[n]),
      .interest_saved = Single(Ext(s1.interest_total) - s2.interest_total),
      .last_payment = Single(Ext(s2.interest[n]) + s2.principal[n] + s2.balance[n]),
      .regular_payment = Single(Ext(loan.input.payment) - loan.input.monthly_amount),
  };
}

}  // namespace vantrel::reference
