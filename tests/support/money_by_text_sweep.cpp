/*
 * Rebuilds a float from its bits, makes its number and money texts both ways and reports both
 * pairs if either differs; the width affects the money texts alone.
 */
#include "support/money_by_text_sweep.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "support/money_by_text.h"
#include "text/money_text.h"
#include "text/number_text.h"

namespace vantrel::by_text {

std::string DifferenceOf(uint32_t bits, std::size_t width) {
  const float value = std::bit_cast<float>(bits);
  if (!std::isfinite(value)) return {};
  // The qualified calls reach the program's own functions; the unqualified ones find the by_text
  // versions, which accept finite values only.
  const std::string number = vantrel::NumberText(value);
  const std::string number_by_text = NumberText(value);
  const std::string money = vantrel::MoneyText(value, width);
  const std::string money_by_text = MoneyText(value, width);
  if (number == number_by_text && money == money_by_text) return {};
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(bits));
  return std::string(hex) + " width " + std::to_string(width) + ": number «" + number +
         "» against «" + number_by_text + "», money «" + money + "» against «" + money_by_text +
         "»";
}

}  // namespace vantrel::by_text
