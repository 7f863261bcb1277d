#pragma once
// The tests' own model of the printed reports, built from the rules as written and independent
// of the program's code: the schedule recurrences, the figures, the money text and the picture
// fields (for the ordinary values the test loans give), and the line texts of every report.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "loan/loan_state.h"

namespace vantrel::oracle {

struct Schedule {
  std::array<float, 361> interest{};
  std::array<float, 361> principal{};
  std::array<float, 361> balance{};
  float interestTotal = 0;
  float principalTotal = 0;
};

struct Loan {
  LoanInput input;  // after the computation: in monthly-amount mode Payment includes the amount
  Schedule first;
  Schedule second;
  int schedule1End = 0;
  int schedule2End = 0;
  int schedule2Length = 0;
};

// Both schedules month by month; every stored value rounded to a single, every formula carried
// in extended precision.
Loan Amortize(LoanInput input);

// The money text of an amount from 0 or 1 up to 9,999,999 (the range the test loans use).
std::string MoneyText(float amount);
// A value in a picture field with `before` positions before the point and two decimals; the
// value must fit.
std::string Field(float value, int before, bool grouping = false);
// A 16-bit integer in a "###" field.
std::string MonthField(int month);

// The printed lines of a whole report, header included, after the 80-column rules.
std::vector<std::string> HeaderLines(const Loan& loan);
std::vector<std::string> ReportLines(const Loan& loan, int report, bool comparison);

// A row of two months side by side (0 for an empty right half) of the given schedules.
std::string PairRow(int left_month, const Schedule& left, int right_month, const Schedule& right);

}  // namespace vantrel::oracle
