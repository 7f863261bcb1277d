#pragma once
// A loan computed from the texts of its fields, once, without the screens: what the form made of
// the texts, both schedules, the figures of both totals windows and the faults met on the way.
// The report, the CSV schedules, the summary and the page are written from it.
#include <array>
#include <optional>
#include <string>

#include "loan/loan_state.h"
#include "loan_entry/loan_fields.h"
#include "words/totals_figures.h"

namespace vantrel {

struct LoanFigures {
  LoanTexts texts;  // as given
  // Why the loan has no figures, as the one line of a failed run says it: a text the form
  // refused or a data error in it, a data error in the schedules, or a figure of the totals
  // windows beyond the singles. The other members are then not to be written out.
  std::optional<std::string> problem;
  LoanState loan;  // the form's values and both schedules
  // The totals windows' money figures, in the order of words/totals_figures.h.
  std::array<float, kAmortization1Figures.size()> totals1{};
  std::array<float, kAmortization2Figures.size()> totals2{};
  std::string mode_line;  // the right totals window's mode line
};

// Texts that pass the checks of loan_entry/entry_checks.h where they were given (the command
// line's options, the loan book's cells), computed as the screens compute them: the form, the
// schedules under the data-error handler, the totals windows' figures under the device-error
// handler, each fault noted and its step skipped. The first fault decides the problem.
LoanFigures ComputeCheckedLoan(const LoanTexts& texts);

// Any texts: checked first as a loan book checks its cells (named by their columns), then
// computed as above.
LoanFigures ComputeLoan(const LoanTexts& texts);

// `a figure of this loan cannot be shown or printed: overflow (fault 6)`: a fault in a figure that
// only an output evaluates (a report's, the summary's, the page's).
std::string FigureProblem(int16_t fault);

}  // namespace vantrel
