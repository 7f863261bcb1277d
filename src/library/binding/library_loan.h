#pragma once
// A loan of the first model as the library computes it: its field texts read as the command
// line reads its options, its figures computed once (LoanFigures, as the runs without the
// screens compute them), and each output written from them as the command line writes it.
#include <optional>
#include <string>
#include <vector>

#include "binding/parsed_options.h"
#include "cli/command_line.h"
#include "loan_entry/loan_fields.h"
#include "loan_figures/loan_figures.h"

namespace vantrel {

struct LibraryLoan {
  LoanTexts texts;
  LoanFigures figures;
  std::string summary;  // what --summary writes: computed with the figures, as it can fail too
};

// The loan, or why the command line would refuse it or fail with --summary.
std::optional<LibraryLoan> LoanOf(const LoanTexts& texts, Refusal& refusal);

// What the command line writes for the loan with the options of an output ({"--summary"},
// {"--csv"}, {"--report=1", "--comparison"}), or why it refuses or fails.
std::optional<std::string> LoanOutputOf(const LoanTexts& texts, const LoanFigures& figures,
                                        const std::vector<std::string>& output, Refusal& refusal);

}  // namespace vantrel
