/*
 * Takes a loan through the command line's own route: its texts become option arguments, these are
 * parsed into a request, and the output is written from computed figures. LoanOf computes the
 * figures and keeps them with the summary; LoanOutputOf parses the texts again for another output
 * but reuses the figures. A refusal at either step fills `refusal` and returns nothing.
 */
#include "binding/library_loan.h"

#include <sstream>

#include "loan_runs/batch_run.h"

namespace vantrel {

namespace {

// The request of these options for the loan's texts, refused as the command line refuses them.
std::optional<BatchRequest> RequestOf(const LoanTexts& texts,
                                      const std::vector<std::string>& output, Refusal& refusal) {
  std::vector<std::string> arguments = output;
  for (const LoanField& field : kLoanFields) {
    // An absent text adds no argument, while a present but empty one still adds "--option=".
    if (const std::optional<std::string>& text = texts.*field.text) {
      arguments.push_back("--" + std::string(field.option) + "=" + *text);
    }
  }
  return ParsedBatchRequest(arguments, refusal);
}

// The output of the request from the figures, as RunBatch writes it.
std::optional<std::string> Written(const BatchRequest& request, const LoanFigures& figures,
                                   Refusal& refusal) {
  LoanOutput output = OutputOf(request, figures);
  if (!output.problem) return std::move(output.bytes);
  std::ostringstream err;
  refusal.status = WriteProblem(err, ExitStatus::Failed, *output.problem);
  refusal.message = MessageOf(err.str());
  return std::nullopt;
}

}  // namespace

std::optional<LibraryLoan> LoanOf(const LoanTexts& texts, Refusal& refusal) {
  const std::optional<BatchRequest> request = RequestOf(texts, {"--summary"}, refusal);
  if (!request) return std::nullopt;
  // Built with an empty summary first, because the summary is written from the figures stored
  // here.
  LibraryLoan loan{texts, ComputeCheckedLoan(request->loan), ""};
  std::optional<std::string> summary = Written(*request, loan.figures, refusal);
  if (!summary) return std::nullopt;
  loan.summary = std::move(*summary);
  return loan;
}

// The figures must come from these same texts; nothing here compares the two.
std::optional<std::string> LoanOutputOf(const LoanTexts& texts, const LoanFigures& figures,
                                        const std::vector<std::string>& output, Refusal& refusal) {
  const std::optional<BatchRequest> request = RequestOf(texts, output, refusal);
  if (!request) return std::nullopt;
  return Written(*request, figures, refusal);
}

}  // namespace vantrel
