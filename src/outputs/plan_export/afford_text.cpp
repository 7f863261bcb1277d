/*
 * Lays the answer out as lines of a label, a right-aligned amount and an optional note, each
 * appended by PutLine. The monthly housing total is taken once and serves both its own line and
 * the total debt, so the two agree.
 */
#include "plan_export/afford_text.h"

#include <string_view>

#include "plan/cents_text.h"
#include "plan_export/afford_fields.h"

namespace vantrel {

namespace {

constexpr std::size_t kLabelWidth = 24;
constexpr std::size_t kAmountWidth = 14;

// A label must fit kLabelWidth, since the subtraction is unsigned and would wrap: "Principal and
// interest" has 22 characters and gets 2 spaces. "1,234.50" has 8 and gets 6 before it; a value
// longer than kAmountWidth is kept whole and moves its note right.
void PutLine(std::string& text, std::string_view label, const std::string& value,
             const std::string& note = "") {
  std::string line(label);
  line.append(kLabelWidth - label.size(), ' ');
  if (value.size() < kAmountWidth) line.append(kAmountWidth - value.size(), ' ');
  line += value;
  if (!note.empty()) line += "  " + note;
  text += line + "\n";
}

std::string PercentText(plan::DecimalRate rate) {
  return plan::RateText(rate) + "%";
}

std::string AtMost(plan::Cents limit, plan::DecimalRate ratio) {
  return "a month; at most " + plan::GroupedCentsText(limit) + " (" + PercentText(ratio) + ")";
}

}  // namespace

std::string AffordText(const plan::AffordTerms& terms, const plan::Affordability& answer) {
  const plan::Purchase& purchase = answer.purchase;
  const plan::Cents housing = purchase.housing.Total();
  std::string text;
  PutLine(text, "Price", plan::GroupedCentsText(purchase.price));
  PutLine(text, "Down payment", plan::GroupedCentsText(purchase.down));
  PutLine(text, "Loan", plan::GroupedCentsText(purchase.loan),
          PercentText(terms.rate) + ", " + std::to_string(terms.term_periods) + " payments");
  for (const HousingPart& part : HousingParts(terms, answer)) {
    if (!part.given) continue;
    // PMI in the terms but not charged keeps its line, with the note as the reason for the amount.
    const bool no_pmi = part.name == "pmi" && !purchase.above_80;
    PutLine(text, part.label, plan::GroupedCentsText(part.cents),
            no_pmi ? "the loan is at most 80% of the price" : "");
  }
  PutLine(text, "Housing payment", plan::GroupedCentsText(housing),
          AtMost(answer.front_limit, terms.front));
  PutLine(text, "Debts", plan::GroupedCentsText(answer.debts), "a month");
  PutLine(text, "Total debt", plan::GroupedCentsText(housing + answer.debts),
          AtMost(answer.back_limit, terms.back));
  PutLine(text, "Income", plan::GroupedCentsText(answer.income), "a month");
  PutLine(text, "Binding ratio", std::string(BindingName(answer.binding)));
  return text;
}

}  // namespace vantrel
