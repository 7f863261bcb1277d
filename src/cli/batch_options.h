#pragma once
// The command line of a run without the screens: a loan given as the texts of its fields, and
// the report, schedule table or summary to write for it.
#include <optional>
#include <ostream>
#include <string>

namespace vantrel {

// The texts typed into the form's fields; an absent one is left as the form offers it.
struct LoanTexts {
  std::string balance;
  std::string terms;
  std::string apr;
  std::optional<std::string> payment;
  std::optional<std::string> principals;
  std::optional<std::string> monthly_amount;
};

enum class BatchOutput { Report, Csv, Summary };

struct BatchRequest {
  BatchOutput output = BatchOutput::Report;
  int report = 0;           // 1 to 5 with BatchOutput::Report
  bool comparison = false;  // the answer to report 1's question
  LoanTexts loan;
  std::optional<std::string> printer;  // --printer DEST; without it the report goes to `out`
};

// True when the command line holds an option of a run without the screens.
bool IsBatchCommandLine(int argc, const char* const* argv);
// Reads the loan options, --report N, --comparison, --csv, --summary and --printer DEST. A usage
// problem (unknown option, missing value, an option given twice, a report number outside 1 to 5,
// a needed option missing) is written to `err` as one line and gives nothing.
std::optional<BatchRequest> ParseBatchOptions(int argc, const char* const* argv, std::ostream& err);

}  // namespace vantrel
