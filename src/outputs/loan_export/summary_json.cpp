#include "loan_export/summary_json.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "formats/json_text.h"
#include "loan/summary.h"
#include "text/money_text.h"
#include "text/number_text.h"
#include "words/totals_figures.h"

namespace vantrel {

namespace {

SummaryField Money(std::string_view name, float amount) {
  return {name, SummaryField::Kind::Money, amount};
}

SummaryField Count(std::string_view name, int16_t count) {
  return {name, SummaryField::Kind::Count, static_cast<float>(count)};
}

// The characters of `text` but its blanks, and its commas where they go.
char* PutKept(char* at, std::string_view text, bool without_commas) {
  for (const char c : text) {
    *at = c;
    at += c != ' ' && !(without_commas && c == ',');
  }
  return at;
}

char* Put(char* at, std::string_view text) {
  return std::copy(text.begin(), text.end(), at);
}

// The most a member takes: its name, its text and what goes around them.
std::size_t MemberBytes(const SummaryField& field) {
  return field.name.size() + kFigureTextBytes + 8;
}

// The names are the figures' own and the texts digits, signs, points and exponents: nothing in
// either needs an escape, so both go in whole.
char* PutMember(char* at, const SummaryField& field) {
  const bool is_count = field.kind == SummaryField::Kind::Count;
  at = Put(at, "\"");
  at = Put(at, field.name);
  at = Put(at, is_count ? "\": " : "\": \"");
  at = PutFigureText(at, field);
  if (!is_count) at = Put(at, "\"");
  return at;
}

}  // namespace

char* PutFigureText(char* at, const SummaryField& field) {
  switch (field.kind) {
    case SummaryField::Kind::Money:
      return PutKept(at, MoneyCharsOf(field.value).View(), true);
    case SummaryField::Kind::Rate:
      return PutKept(at, NumberCharsOf(field.value).View(), false);
    case SummaryField::Kind::Count:
      break;
  }
  return std::to_chars(at, at + kFigureTextBytes, static_cast<int16_t>(field.value)).ptr;
}

std::string AprShownText(const LoanInput& input) {
  char text[kFigureTextBytes];
  return std::string(text,
                     PutFigureText(text, {"AprShown", SummaryField::Kind::Rate, input.apr_shown}));
}

SummaryFieldList SummaryFields(const LoanFigures& figures) {
  const LoanState& loan = figures.loan;
  const LoanInput& input = loan.input;
  SummaryFieldList fields = {{
      Money("Balance", input.balance),
      Count("Terms", input.terms),
      {"NoteRate", SummaryField::Kind::Rate, input.apr_shown},
      Money("Payment", input.payment),
      Money("RegularPayment", RegularPayment(loan)),
      Count("Principals", input.principals),
      Money("MonthlyAmount", input.monthly_amount),
      Count("Payments1", Payments1(loan)),
      Count("Payments2", Payments2(loan)),
  }};
  std::size_t at = 9;
  for (std::size_t i = 0; i < kAmortization1Figures.size(); ++i) {
    fields[at++] = Money(kAmortization1Figures[i].name, figures.totals1[i]);
  }
  for (std::size_t i = 0; i < kAmortization2Figures.size(); ++i) {
    fields[at++] = Money(kAmortization2Figures[i].name, figures.totals2[i]);
  }
  fields[at] = Money("FinalPayment2", FinalPayment2(loan));
  return fields;
}

std::string SummaryJson(const SummaryFieldList& fields) {
  std::string json = "{";
  for (const SummaryField& field : fields) {
    json += json.size() == 1 ? "\n  " : ",\n  ";
    char member[kFigureTextBytes + 64];
    json.append(member, PutMember(member, field));
  }
  return json + "\n}\n";
}

void AppendSummaryJsonLine(std::string& json, int64_t line, const SummaryFieldList& fields) {
  // Written in place, in room for the longest texts, then cut to what was written: a book
  // writes one of these a row.
  constexpr std::string_view kStart = "{\"Line\": ";
  std::size_t most = kStart.size() + 24 + 2;
  for (const SummaryField& field : fields) most += MemberBytes(field);
  const std::size_t start = json.size();
  json.resize(start + most);
  char* at = Put(json.data() + start, kStart);
  at = std::to_chars(at, at + 24, line).ptr;
  for (const SummaryField& field : fields) {
    at = Put(at, ", ");
    at = PutMember(at, field);
  }
  at = Put(at, "}\n");
  json.resize(static_cast<std::size_t>(at - json.data()));
}

}  // namespace vantrel
