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

// The number text of a non-negative amount in fixed form, made into money text step by step.
std::string FixedFormMoney(std::string text) {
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
  if (text.size() >= kMoneyFieldWidth) return text.substr(0, kMoneyFieldWidth);
  return std::string(kMoneyFieldWidth - text.size(), ' ') + text;
}

// Exponent forms and negative amounts: the text's 7-digit value rounded half up to cents, with a
// comma between thousands and the "-" right before the digits; a longer text stands whole.
std::string SoundMoney(std::string_view text) {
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

  std::string money;
  if (amount.sign == '-' && !zero) money += '-';
  for (int place = before_point - 1; place >= 0; --place) {
    money += digit_at(place);
    if (place > 0 && place % 3 == 0) money += ',';
  }
  money += '.';
  money += digit_at(-1);
  money += digit_at(-2);
  if (money.size() < kMoneyFieldWidth) money.insert(0, kMoneyFieldWidth - money.size(), ' ');
  return money;
}

}  // namespace

std::string FormatMoney(std::string_view number_text) {
  std::string text = TrimLeft(number_text);
  if (HasExponent(text) || (!text.empty() && text[0] == '-')) return SoundMoney(text);
  return FixedFormMoney(std::move(text));
}

std::string MoneyText(float amount) {
  return FormatMoney(NumberText(amount));
}

}  // namespace vantrel
