#pragma once
// The tests' own amortization, worked out month by month as by hand, without the program's
// schedule or figure code: every stored value rounded to a single, every formula carried in
// long double. The program's schedules and figures are checked against it.
#include <array>

#include "loan/loan_state.h"

namespace vantrel::reference {

// Index 0 is never written and stays 0; index i holds month i of Amortization 1 and payment i
// of Amortization 2.
struct Schedule {
  std::array<float, 361> interest{};
  std::array<float, 361> principal{};
  std::array<float, 361> balance{};
  float interest_total = 0;
  float principal_total = 0;
};

struct Loan {
  LoanInput input;  // after the computation: in monthly-amount mode the payment includes the amount
  Schedule first;   // Amortization 1
  Schedule second;  // Amortization 2
  int schedule1_end = 0;
  int schedule2_end = 0;
  int schedule2_length = 0;
  int payment_bound = 0;  // the principals mode's most payments
  bool paid_off = false;  // the principals mode's flag
};

// Both schedules of a loan whose term fits the tables (at most 360 months).
Loan Amortize(LoanInput input);

// The figures that compare the two schedules: sums from left to right in long double, one
// rounding to a single.
struct Figures {
  int payments1 = 0;
  int payments2 = 0;
  float interest_paid1 = 0;
  float principal_paid1 = 0;
  float total_paid1 = 0;
  float interest_paid2 = 0;
  float principal_paid2 = 0;
  float total_paid2 = 0;
  float interest_saved = 0;
  float last_payment = 0;
  float regular_payment = 0;
};

Figures FiguresOf(const Loan& loan);

}  // namespace vantrel::reference
