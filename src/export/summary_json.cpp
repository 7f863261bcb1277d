/*
 * Turns a computed loan into an ordered list of named texts and writes that list as JSON, either
 * one member to a line or all on a single line led by a line number. Values become text when the
 * list is made, with a mark on the counts, and Member later reads that mark to choose between a
 * bare number and a quoted string. Both forms therefore show the same list in the same order.
 */
#include "export/summary_json.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "loan/summary.h"
#include "text/money_text.h"
#include "text/number_text.h"
#include "words/totals_figures.h"

namespace vantrel {

namespace {

// Removes spaces and thousands separators, so " 1,234.50" becomes "1234.50".
std::string MoneyValue(float amount) {
  std::string text = MoneyText(amount);
  std::erase_if(text, [](char c) { return c == ' ' || c == ','; });
  return text;
}

SummaryField Money(std::string_view name, float amount) {
  return {name, MoneyValue(amount), false};
}

SummaryField Count(std::string_view name, int16_t count) {
  return {name, std::to_string(count), true};
}

// Amounts are quoted so that a reader gets their decimals as written, not through a floating-point
// parse.
std::string Member(const SummaryField& field) {
  return JsonString(field.name) + ": " + (field.is_count ? field.text : JsonString(field.text));
}

}  // namespace

std::string AprShownText(const LoanInput& input) {
  return TrimLeft(TrimRight(NumberText(input.apr_shown)));
}

std::vector<SummaryField> SummaryFields(const LoanState& loan) {
  const LoanInput& input = loan.input;
  std::vector<SummaryField> fields = {
      Money("Balance", input.balance),
      Count("Terms", input.terms),
      {"AprShown", AprShownText(input), false},
      Money("Payment", input.payment),
      Money("RegularPayment", RegularPayment(loan)),
      Count("Principals", input.principals),
      Money("MonthlyAmount", input.monthly_amount),
      Count("Payments1", Payments1(loan)),
      Count("Payments2", Payments2(loan)),
  };
  // The names and values come from the figure tables, so an entry added to a table appears in the
  // summary without a change here.
  for (const auto& window : {std::span<const TotalsFigure>(kAmortization1Figures),
                             std::span<const TotalsFigure>(kAmortization2Figures)}) {
    for (const TotalsFigure& figure : window)
      fields.push_back(Money(figure.name, figure.value(loan)));
  }
  fields.push_back(Money("FinalPayment2", FinalPayment2(loan)));
  return fields;
}

std::string SummaryJson(const std::vector<SummaryField>& fields) {
  std::string json = "{";
  for (const SummaryField& field : fields) {
    // A size of 1 means that just the opening brace is there, so the first member gets no comma.
    json += json.size() == 1 ? "\n  " : ",\n  ";
    json += Member(field);
  }
  return json + "\n}\n";
}

std::string SummaryJsonLine(int64_t line, const std::vector<SummaryField>& fields) {
  std::string json = "{\"Line\": " + std::to_string(line);
  for (const SummaryField& field : fields) json += ", " + Member(field);
  return json + "}\n";
}

std::string ErrorJsonLine(int64_t line, std::string_view problem) {
  return "{\"Line\": " + std::to_string(line) + ", \"Error\": " + JsonString(problem) + "}\n";
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      default:
        // The cast matters where char is signed: bytes from 0x80 up would be negative and fall
        // below 0x20. With it they pass unchanged, and UTF-8 text stays whole.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[7];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          json += escape;
        } else {
          json += c;
        }
    }
  }
  return json + '"';
}

}  // namespace vantrel
