/*
 * Renders a loan's inputs and computed figures as one JSON object, a member a line. Each value is
 * turned into finished JSON text first, and a loop then joins names and values in the order of the
 * table.
 */
#include "cli/summary_json.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "loan/summary.h"
#include "text/money_text.h"
#include "text/number_text.h"

namespace vantrel {

namespace {

// The texts below hold only digits, signs, points and exponent letters: nothing to escape.
std::string Quoted(std::string_view text) {
  return '"' + std::string(text) + '"';
}

// Removes blanks and commas anywhere in the text, so "1,234.50" becomes "1234.50", and quotes it,
// which keeps the digits exactly as written.
std::string MoneyValue(float amount) {
  std::string text = MoneyText(amount);
  std::erase_if(text, [](char c) { return c == ' ' || c == ','; });
  return Quoted(text);
}

// Left unquoted, so it reads as a JSON number.
std::string CountValue(int16_t count) {
  return std::to_string(count);
}

}  // namespace

std::string SummaryJson(const LoanState& loan) {
  const LoanInput& input = loan.input;
  // The whole table is built before any JSON is joined, so a figure that throws leaves no partial
  // text.
  const std::pair<std::string_view, std::string> members[] = {
      {"Balance", MoneyValue(input.balance)},
      {"Terms", CountValue(input.terms)},
      {"AprShown", Quoted(TrimLeft(TrimRight(NumberText(input.apr_shown))))},
      {"Payment", MoneyValue(input.payment)},
      {"RegularPayment", MoneyValue(RegularPayment(loan))},
      {"Principals", CountValue(input.principals)},
      {"MonthlyAmount", MoneyValue(input.monthly_amount)},
      {"Payments1", CountValue(Payments1(loan))},
      {"Payments2", CountValue(Payments2(loan))},
      {"InterestPaid1", MoneyValue(InterestPaid1(loan))},
      {"PrincipalPaid1", MoneyValue(PrincipalPaid1(loan))},
      {"TotalPaid1", MoneyValue(TotalPaid1(loan))},
      {"InterestPaid2", MoneyValue(InterestPaid2(loan))},
      {"PrincipalPaid2", MoneyValue(PrincipalPaid2(loan))},
      {"TotalPaid2", MoneyValue(TotalPaid2(loan))},
      {"InterestSaved", MoneyValue(InterestSaved(loan))},
      {"LastPayment", MoneyValue(LastPayment(loan))},
  };
  std::string json = "{";
  for (const auto& [name, value] : members) {
    // A size of 1 means only the brace is there, so the first member gets no comma.
    json += json.size() == 1 ? "\n  " : ",\n  ";
    json += Quoted(name) + ": " + value;
  }
  return json + "\n}\n";
}

}  // namespace vantrel
