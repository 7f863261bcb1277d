#include "text/money_text.h"

#include <string>
#include <utility>

#include "core/extended.h"
#include "text/decimal_digits.h"
#include "text/number_text.h"
#include "text/parse_number.h"

namespace vantrel {

namespace {

bool HasExponent(std::string_view text) {
  return text.find_first_of("EeDd") != std::string_view::npos;
}

// Three or more decimals: read back, rounded to whole cents through the cent step, written again.
std::string RoundedToCents(const std::string& text) {
  const Extended cents = Floor(Extended(ParseNumber(text) / kCentStep) + 0.5);
  std::string digits = TrimLeft(NumberText(static_cast<double>(cents)));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  digits.insert(digits.size() - 2, 1, '.');
  return digits;
}

std::string RightJustified(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The number text of a non-negative amount in fixed form, made into money text step by step.
std::string FixedFormMoney(std::string text, std::size_t width) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    text += ".00";
  } else {
    const std::size_t decimals = text.size() - point - 1;
    if (decimals == 1) text += '0';
    if (decimals >= 3) text = RoundedToCents(text);
  }
  const std::size_t length = text.size();
  if (length >= 7 && length <= 12) text.insert(length - 6, 1, ',');
  if (length >= 10 && length <= 12) text.insert(length - 9, 1, ',');
  if (text.size() >= width) return text.substr(0, width);
  return RightJustified(std::move(text), width);
}

// Exponent forms and negative amounts: the text's 7-digit value rounded half up to cents, with the
// "-" right before the digits and a comma between thousands; without the commas when that does
// not fit the field, and as the number text itself, in exponent form, when that does not either.
std::string SoundMoney(std::string_view text, std::size_t width) {
  const DigitRecord amount = RoundDigits(DecimalDigits(ParseNumber(text)), 7);
  const int cents_digits = amount.exponent + amount.count + 2;
  DigitRecord cents;
  if (cents_digits >= 0) cents = RoundDigits(amount, cents_digits);
  const bool zero = cents.Digits() == "0";
  const int before_point = zero ? 0 : cents.exponent + cents.count;
  // The digit standing for 10^place.
  const auto digit_at = [&](int place) {
    const int index = before_point - 1 - place;
    return index >= 0 && index < cents.count ? cents.digits[index] : '0';
  };

  std::string grouped;
  std::string plain;
  if (amount.sign == '-' && !zero) grouped = plain = "-";
  for (int place = before_point - 1; place >= 0; --place) {
    grouped += digit_at(place);
    plain += digit_at(place);
    if (place > 0 && place % 3 == 0) grouped += ',';
  }
  const std::string decimals = {'.', digit_at(-1), digit_at(-2)};
  for (const std::string& whole : {grouped, plain}) {
    if (whole.size() + decimals.size() <= width) return RightJustified(whole + decimals, width);
  }
  return RightJustified(std::string(text), width);
}

}  // namespace

std::string FormatMoney(std::string_view number_text, std::size_t width) {
  std::string text = TrimLeft(number_text);
  if (HasExponent(text) || (!text.empty() && text[0] == '-')) return SoundMoney(text, width);
  return FixedFormMoney(std::move(text), width);
}

std::string MoneyText(float amount, std::size_t width) {
  return FormatMoney(NumberText(amount), width);
}

}  // namespace vantrel
