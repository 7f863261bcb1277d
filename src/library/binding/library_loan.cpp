#include "binding/library_loan.h"

#include <sstream>
#include "loan_runs/batch_run.h"

namespace vantrel {

std::optional<BatchRequest> LoanRequestOf(const LoanTexts& texts,
                                          const std::vector<std::string>& output,
                                          Refusal& refusal) {
  std::vector<std::string> arguments = output;
  for (const LoanField& field : kLoanFields) {
    if (const std::optional<std::string>& text = texts.*field.text) {
      arguments.push_back("--" + std::string(field.option) + "=" + *text);
    }
  }
  return ParsedBatchRequest(arguments, refusal);
}

// Through the run without the screens, which writes what the command line writes.
std::optional<std::string> LoanOutput(const BatchRequest& request, Refusal& refusal) {
  std::ostringstream out;
  std::ostringstream err;
  refusal.status = RunBatch(request, out, err);
  if (refusal.status == ExitStatus::Done) return out.str();
  refusal.message = MessageOf(err.str());
  return std::nullopt;
}

}  // namespace vantrel
