#pragma once
// The figures of both totals windows and the loan as JSON, for scripts: one object for a loan,
// or one line of JSON Lines for each loan of a book.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/json_text.h"
#include "loan/loan_state.h"
#include "loan_figures/loan_figures.h"
#include "text/money_text.h"
#include "words/totals_figures.h"

namespace vantrel {

// One figure of the summary, named as its JSON member and CSV column: its value, whose text
// is written in place when the line is (a book writes some 40 of them a loan, none allocated).
struct SummaryField {
  enum class Kind : uint8_t {
    Money,  // a money text without its blanks and commas, a JSON string
    Rate,   // a number text without its blanks, a JSON string
    Count,  // a JSON number
  };
  std::string_view name;
  Kind kind = Kind::Count;
  float value = 0;  // a count's too: every 16-bit count is a single exactly
};

// The most a figure's text takes.
inline constexpr std::size_t kFigureTextBytes = kMoneyWidthLimit;

// The loan's inputs and counts, then both windows' figures and FinalPayment2.
inline constexpr std::size_t kSummaryFieldCount =
    9 + kAmortization1Figures.size() + kAmortization2Figures.size() + 1;
using SummaryFieldList = std::array<SummaryField, kSummaryFieldCount>;

// Money amounts hold the money text of the totals windows and report headers without its
// blanks and commas; NoteRate holds the number text of the report header without its blank (the
// reports call it APR; it is the note rate, with no fees).
// The totals windows' figures as the loan's figures hold them; RegularPayment and FinalPayment2,
// which no window shows, throw Fault(6) beyond the range of a single.
SummaryFieldList SummaryFields(const LoanFigures& figures);

// The rate as the report header prints it, without its blanks: NoteRate.
std::string AprShownText(const LoanInput& input);

// The figure's text written at `at`, at most kFigureTextBytes; returns its end.
char* PutFigureText(char* at, const SummaryField& field);
// One object, a member to a line.
std::string SummaryJson(const SummaryFieldList& fields);
// The object on one line after its input line's number, {"Line": N, ...}, appended to `json`.
void AppendSummaryJsonLine(std::string& json, int64_t line, const SummaryFieldList& fields);

}  // namespace vantrel
