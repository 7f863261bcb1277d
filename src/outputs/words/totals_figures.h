#pragma once
// The money figures of the two totals windows, in their order: the windows, the summary's
// members and the page's totals are written from this one list.
#include <array>
#include <string_view>

#include "loan/loan_state.h"
#include "loan/summary.h"

namespace vantrel {

struct TotalsFigure {
  std::string_view name;   // the summary's JSON member and CSV column
  std::string_view label;  // the totals window's words before the figure
  float (*value)(const LoanState&);
};

inline constexpr std::array<TotalsFigure, 3> kAmortization1Figures = {{
    {"InterestPaid1", "Interest Paid", InterestPaid1},
    {"PrincipalPaid1", "Principal Paid", PrincipalPaid1},
    {"TotalPaid1", "Total Paid", TotalPaid1},
}};

inline constexpr std::array<TotalsFigure, 5> kAmortization2Figures = {{
    {"InterestPaid2", "Interest Paid", InterestPaid2},
    {"PrincipalPaid2", "Principal Paid", PrincipalPaid2},
    {"TotalPaid2", "Total Paid", TotalPaid2},
    {"InterestSaved", "Interest Saved", InterestSaved},
    {"LastPayment", "Last Payment", LastPayment},
}};

}  // namespace vantrel
