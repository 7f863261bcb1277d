#include "loan_entry/entry_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "core/fault.h"
#include "text/code_page.h"
#include "text/nearest_integer.h"
#include "text/parse_number.h"
#include "text/quoted_text.h"
#include "unicode/utf8.h"

namespace vantrel {

namespace {

// A control character would not be typed as text: the form would take it as Enter, Esc or an
// editing key.
bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127;
  });
}

}  // namespace

std::optional<std::string> TypedTextProblem(std::string_view what, std::string_view text) {
  if (HasControlCharacter(text)) return std::string(what) + " holds a control character";
  if (!Cp437FromUtf8(text)) return std::string(what) + " holds a character that cannot be typed";
  return std::nullopt;
}

std::optional<std::string> MisreadProblem(std::string_view what, std::string_view text) {
  const std::optional<PartReading> part = ReadInPart(text);
  if (!part) return std::nullopt;
  // The shortest digits that read back as the value: 300, 1.2, 100000, 0; 1e+20 and 1e-09
  // where plain digits would run long.
  const double size = std::abs(part->value);
  const bool plain = size == 0 || (size >= 1e-6 && size < 1e15);
  char digits[64];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), part->value,
                                     plain ? std::chars_format::fixed : std::chars_format::general);
  const std::string_view rest = text.substr(part->stop);
  const std::optional<Utf8Character> stop = DecodeUtf8(rest);
  return std::string(what) + " \"" + Excerpt(text) + "\": the form reads " +
         std::string(digits, written.ptr) + " and stops at \"" +
         Printable(rest.substr(0, stop ? stop->length : 1)) + "\"";
}

std::optional<std::string> PayFasterProblem(const LoanTexts& loan, std::string_view prefix,
                                            std::string_view LoanField::*name) {
  if (!loan.principals || !loan.monthly_amount) return std::nullopt;
  // As the form reads them; a text that faults is the form's to tell of.
  bool both = false;
  try {
    // A cent or more either way once rounded: the schedules of a negative amount pay the
    // principals, while the regular payment still takes the amount off.
    both = NearestInteger(ParseNumber(*loan.principals)) > 0 &&
           std::abs(ParseNumber(*loan.monthly_amount)) >= 0.005;
  } catch (const Fault&) {
    return std::nullopt;
  }
  if (!both) return std::nullopt;
  const auto named = [&](int16_t field) {
    return std::string(prefix) + std::string(LoanFieldOf(field)->*name);
  };
  return named(kPrincipalsField) + " " + Excerpt(*loan.principals) + " and " +
         named(kMonthlyAmountField) + " " + Excerpt(*loan.monthly_amount) +
         " are two different ways to pay faster; give one of them";
}

std::optional<std::string> TextsProblem(const LoanTexts& loan, std::string_view prefix,
                                        std::string_view LoanField::*name) {
  for (const LoanField& field : kLoanFields) {
    const std::optional<std::string>& text = loan.*field.text;
    if (!text) continue;
    const std::string what = std::string(prefix) + std::string(field.*name);
    if (auto problem = TypedTextProblem(what, *text)) return problem;
    if (auto problem = MisreadProblem(what, *text)) return problem;
  }
  return PayFasterProblem(loan, prefix, name);
}

}  // namespace vantrel
