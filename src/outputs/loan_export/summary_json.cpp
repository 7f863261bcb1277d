#include "loan_export/summary_json.h"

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

// More than a summary line of the largest figures takes.
constexpr std::size_t kJsonLineBytes = 768;

// Short enough for the string's own buffer: no allocation for a figure.
std::string MoneyValue(float amount) {
  const MoneyChars money = MoneyCharsOf(amount);
  std::string text;
  for (const char c : money.View()) {
    if (c != ' ' && c != ',') text += c;
  }
  return text;
}

SummaryField Money(std::string_view name, float amount) {
  return {name, MoneyValue(amount), false};
}

SummaryField Count(std::string_view name, int16_t count) {
  return {name, std::to_string(count), true};
}

// The names are the figures' own and the texts digits, signs, points and exponents: nothing in
// either needs an escape, so both go in whole.
void AppendMember(std::string& json, const SummaryField& field) {
  json += '"';
  json += field.name;
  json += field.is_count ? "\": " : "\": \"";
  json += field.text;
  if (!field.is_count) json += '"';
}

}  // namespace

std::string AprShownText(const LoanInput& input) {
  const NumberChars number = NumberCharsOf(input.apr_shown);
  std::string text;
  for (const char c : number.View()) {
    if (c != ' ') text += c;
  }
  return text;
}

std::vector<SummaryField> SummaryFields(const LoanFigures& figures) {
  const LoanState& loan = figures.loan;
  const LoanInput& input = loan.input;
  std::vector<SummaryField> fields = {
      Money("Balance", input.balance),
      Count("Terms", input.terms),
      {"NoteRate", AprShownText(input), false},
      Money("Payment", input.payment),
      Money("RegularPayment", RegularPayment(loan)),
      Count("Principals", input.principals),
      Money("MonthlyAmount", input.monthly_amount),
      Count("Payments1", Payments1(loan)),
      Count("Payments2", Payments2(loan)),
  };
  for (std::size_t i = 0; i < kAmortization1Figures.size(); ++i) {
    fields.push_back(Money(kAmortization1Figures[i].name, figures.totals1[i]));
  }
  for (std::size_t i = 0; i < kAmortization2Figures.size(); ++i) {
    fields.push_back(Money(kAmortization2Figures[i].name, figures.totals2[i]));
  }
  fields.push_back(Money("FinalPayment2", FinalPayment2(loan)));
  return fields;
}

std::string SummaryJson(const std::vector<SummaryField>& fields) {
  std::string json = "{";
  for (const SummaryField& field : fields) {
    json += json.size() == 1 ? "\n  " : ",\n  ";
    AppendMember(json, field);
  }
  return json + "\n}\n";
}

std::string SummaryJsonLine(int64_t line, const std::vector<SummaryField>& fields) {
  // Built in place: a loan book writes one of these a row.
  std::string json;
  json.reserve(kJsonLineBytes);
  json += "{\"Line\": ";
  json += std::to_string(line);
  for (const SummaryField& field : fields) {
    json += ", ";
    AppendMember(json, field);
  }
  json += "}\n";
  return json;
}

}  // namespace vantrel
