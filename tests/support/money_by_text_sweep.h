#pragma once
// The program's number and money texts of singles against the text way's
// (support/money_by_text.h): the structured test and the soak over every single share it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrel::by_text {

// Compares the texts of the single whose bits are `bits` (none for an infinity or NaN, which a
// fault stops before any text) in a field of `width`; the first difference as a line to show,
// empty when there is none.
std::string DifferenceOf(uint32_t bits, std::size_t width);

}  // namespace vantrel::by_text
