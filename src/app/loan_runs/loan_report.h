#pragma once
// A report of a loan's figures, printed as the print menu prints it, into memory: the bytes the
// printer would have received, or the fault met in a figure on the way.
#include <optional>
#include <string>

#include "loan_figures/loan_figures.h"

namespace vantrel {

struct LoanReport {
  std::optional<std::string> problem;  // FigureProblem of the first fault; the bytes are partial
  std::string printed;                 // CR LF line ends, 80 columns
};

// Report 1 to 5 of a loan whose figures have no problem; `comparison` answers report 1's
// question (the comparison header before its own).
LoanReport ReportOf(const LoanFigures& figures, int report, bool comparison);

}  // namespace vantrel
