#include "loan_figures/loan_figures.h"

#include <cstddef>
#include <cstdint>

#include "core/fault_words.h"
#include "core/steps.h"
#include "loan/schedules.h"
#include "loan_entry/entry_checks.h"
#include "loan_entry/loan_entry.h"
#include "words/mode_words.h"

namespace vantrel {

namespace {

struct MetFault {
  ErrorHandlerKind handler = ErrorHandlerKind::DataErrorHandler;
  int16_t number = 0;
};

// Each figure in its own step, as the totals windows show them.
template <std::size_t kCount>
void EvaluateFigures(ErrorHandling& errors, const LoanState& loan,
                     const std::array<TotalsFigure, kCount>& figures,
                     std::array<float, kCount>& values) {
  for (std::size_t i = 0; i < kCount; ++i) {
    RunStep(errors, [&] { values[i] = figures[i].value(loan); });
  }
}

}  // namespace

std::string FigureProblem(int16_t fault) {
  return "a figure of this loan cannot be shown or printed: " + NamedFault(fault);
}

LoanFigures ComputeCheckedLoan(const LoanTexts& texts) {
  LoanFigures figures;
  figures.texts = texts;
  figures.problem = EnterLoan(texts, figures.loan);
  if (figures.problem) return figures;

  std::optional<MetFault> fault;
  ErrorHandling errors;
  errors.handle = [&fault](ErrorHandlerKind handler, int16_t number) {
    if (!fault) fault = MetFault{handler, number};
    return Recovery::SkipStep;
  };
  const LoanState& loan = figures.loan;
  // Entered again where something faulted, rather than a copy of the entered state (its tables,
  // 8.7 KB) kept for every loan.
  if (!ComputeUnfaultedSchedules(figures.loan)) [[unlikely]] {
    figures.loan = LoanState{};
    EnterLoan(texts, figures.loan);
    ComputeSchedules(figures.loan, errors);
  }
  // The viewer hands the printer's handler to the windows and the print menu after it.
  errors.active_error_handler = ErrorHandlerKind::DeviceErrorHandler;
  EvaluateFigures(errors, loan, kAmortization1Figures, figures.totals1);
  RunStep(errors, [&] { figures.mode_line = Amortization2ModeLine(loan.input); });
  EvaluateFigures(errors, loan, kAmortization2Figures, figures.totals2);
  if (fault) {
    figures.problem = fault->handler == ErrorHandlerKind::DataErrorHandler
                          ? "data error in the schedules of this loan: " + NamedFault(fault->number)
                          : FigureProblem(fault->number);
  }
  return figures;
}

LoanFigures ComputeLoan(const LoanTexts& texts) {
  if (std::optional<std::string> problem = TextsProblem(texts, "", &LoanField::column)) {
    LoanFigures refused;
    refused.texts = texts;
    refused.problem = std::move(problem);
    return refused;
  }
  return ComputeCheckedLoan(texts);
}

}  // namespace vantrel
