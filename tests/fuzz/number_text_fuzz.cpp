// Any single: its number text has the shape text/number_text.h gives it, reads back to the
// single that its seven digits name, and its money text is sound.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/decimal_digits.h"
#include "text/money_text.h"
#include "text/number_text.h"
#include "text/parse_number.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The single nearest to the decimal value of the seven rounded digits, correctly rounded by the
// C library: what the text must read back to.
float SingleOfRoundedDigits(float value) {
  const vantrel::DigitRecord digits = vantrel::RoundDigits(vantrel::DecimalDigits(value), 7);
  std::string decimal(1, digits.sign == '-' ? '-' : '+');
  decimal.append(digits.Digits());
  decimal += "e" + std::to_string(digits.exponent);
  return std::strtof(decimal.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < sizeof(float)) return 0;
  float value;
  std::memcpy(&value, data, sizeof value);
  if (!std::isfinite(value)) return 0;  // the program's faults stop these before any text

  const std::string text = vantrel::NumberText(value);
  Require(!text.empty() && text.size() <= 13);
  Require(text[0] == ' ' || text[0] == '-');
  Require(text[0] == '-' ? value < 0 : !(value < 0));

  const float back = static_cast<float>(vantrel::ParseNumber(text));
  Require(back == SingleOfRoundedDigits(value));

  // Always the field's 16 characters: two decimals, or the number text itself where the digits
  // do not fit.
  const std::string money = vantrel::MoneyText(value);
  Require(money.size() == vantrel::kMoneyFieldWidth);
  const std::size_t point = money.rfind('.');
  const bool two_decimals = point != std::string::npos && point + 3 == money.size() &&
                            std::isdigit(static_cast<unsigned char>(money[point + 1])) &&
                            std::isdigit(static_cast<unsigned char>(money[point + 2]));
  Require(two_decimals || vantrel::TrimLeft(money) == vantrel::TrimLeft(text));
  return 0;
}
