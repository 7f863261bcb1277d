#pragma once
// Number and money texts of a single as the program made them before it wrote them from whole
// numbers: the number text laid out from a digit record, and the money text made from that text
// step by step, read back where it has three decimals or more. The reference that the program's
// texts are held to on every single (tests/text/money_by_text_test.cpp,
// scripts/money-text-soak.sh).
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::by_text {

std::string NumberText(float value);
std::string FormatMoney(std::string_view number_text, std::size_t width = 16);
std::string MoneyText(float amount, std::size_t width = 16);

}  // namespace vantrel::by_text
