#include "plan/cents_text.h"

#include <cstdint>
#include <cstdio>

namespace vantrel::plan {

namespace {

// The magnitude as an unsigned number, so that the most negative value has one too.
std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::string WholeText(std::uint64_t whole, bool grouped) {
  std::string digits = std::to_string(whole);
  if (!grouped) return digits;
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string MoneyText(Cents cents, bool grouped) {
  const std::uint64_t magnitude = Magnitude(cents);
  const std::uint64_t fraction = magnitude % 100;
  std::string text = cents < 0 ? "-" : "";
  text += WholeText(magnitude / 100, grouped);
  text += '.';
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  return text;
}

}  // namespace

std::string CentsText(Cents cents) {
  return MoneyText(cents, false);
}

std::string GroupedCentsText(Cents cents) {
  return MoneyText(cents, true);
}

std::string RateText(DecimalRate rate) {
  std::string digits = std::to_string(Magnitude(rate.digits));
  const auto places = static_cast<std::size_t>(rate.places < 0 ? 0 : rate.places);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - places);
  std::string fraction = digits.substr(digits.size() - places);
  while (fraction.size() > 2 && fraction.back() == '0') fraction.pop_back();
  fraction.append(fraction.size() < 2 ? 2 - fraction.size() : 0, '0');
  return (rate.digits < 0 ? "-" : "") + whole + "." + fraction;
}

std::string IsoDateText(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace vantrel::plan
