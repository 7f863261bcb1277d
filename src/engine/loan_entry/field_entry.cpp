#include "loan_entry/field_entry.h"

#include <algorithm>
#include <cstddef>

#include "loan/checked_math.h"
#include "loan/formulas.h"
#include "text/nearest_integer.h"
#include "text/number_text.h"
#include "text/parse_number.h"

namespace vantrel {

namespace {

constexpr int16_t kMaxTypedTerms = kMaxMonths;  // the months the schedules hold

// The editor hands back the field without its trailing blanks, the form drops the leading ones.
std::string WithoutBlanks(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

}  // namespace

std::string OfferedText(std::string_view value_text) {
  if (value_text == NumberText(int16_t{0})) return "";
  return TrimLeft(value_text);
}

std::optional<std::string> EditedText(std::string_view typed, std::string_view offered, int width) {
  if (typed.empty()) return WithoutBlanks(offered);
  const std::size_t cells = std::max(static_cast<std::size_t>(width), offered.size());
  if (typed.size() > cells) return std::nullopt;
  return WithoutBlanks(typed);
}

void EnterAmount(LoanState& loan, ErrorHandling& errors, float& amount, CentsField field,
                 std::string_view text) {
  // RoundToCents handles its own fault and hands back its output value either way.
  amount = RoundToCents(loan, errors, field, text);
}

void EnterCount(ErrorHandling& errors, int16_t& count, std::string_view text) {
  RunStep(errors, [&] { count = NearestInteger(ParseNumber(text)); });
}

bool EnterTerms(LoanState& loan, ErrorHandling& errors, std::string_view text) {
  int16_t& terms = loan.input.terms;
  EnterCount(errors, terms, text);
  if (terms <= kMaxTypedTerms) return true;
  terms = 0;
  return false;
}

void EnterApr(LoanState& loan, ErrorHandling& errors, std::string_view text) {
  LoanInput& input = loan.input;
  RunStep(errors, [&] { input.apr = StoreSingle(ParseNumber(text)); });
  // AprShown only ever takes this output value, so a failed rounding leaves it as it was.
  input.apr_shown = RoundToCents(loan, errors, CentsField::Apr, text);
}

void EnterMonthlyRate(LoanState& loan, ErrorHandling& errors) {
  LoanInput& input = loan.input;
  RunStep(errors, [&] { input.monthly_rate = MonthlyRateFor(input.apr); });
}

float EnterPayment(LoanState& loan, ErrorHandling& errors, std::string_view text) {
  LoanInput& input = loan.input;
  RunStep(errors, [&] { input.payment = StoreSingle(ParseNumber(text)); });
  return RoundToCents(loan, errors, CentsField::Payment, text);
}

}  // namespace vantrel
