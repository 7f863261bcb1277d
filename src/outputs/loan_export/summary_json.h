#pragma once
// The figures of both totals windows and the loan as JSON, for scripts: one object for a loan,
// or one line of JSON Lines for each loan of a book.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/json_text.h"
#include "loan/loan_state.h"
#include "loan_figures/loan_figures.h"

namespace vantrel {

// One figure of the summary, named as its JSON member and CSV column.
struct SummaryField {
  std::string_view name;
  std::string text;  // a money text without its blanks and commas, a rate text or a count
  bool is_count;     // a JSON number; the others are JSON strings
};

// Money amounts hold the money text of the totals windows and report headers without its
// blanks and commas; NoteRate holds the number text of the report header without its blank (the
// reports call it APR; it is the note rate, with no fees).
// The totals windows' figures as the loan's figures hold them; RegularPayment and FinalPayment2,
// which no window shows, throw Fault(6) beyond the range of a single.
std::vector<SummaryField> SummaryFields(const LoanFigures& figures);

// The rate as the report header prints it, without its blanks: NoteRate.
std::string AprShownText(const LoanInput& input);

// One object, a member to a line.
std::string SummaryJson(const std::vector<SummaryField>& fields);
// The object on one line after its input line's number: {"Line": N, ...}.
std::string SummaryJsonLine(int64_t line, const std::vector<SummaryField>& fields);

}  // namespace vantrel
