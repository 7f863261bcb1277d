#pragma once
// A number text read back into a number.
#include <cstddef>
#include <optional>
#include <string_view>

namespace vantrel {

// Text to number; a text holding no number gives 0. Throws Fault(13) for a misplaced "%" or
// "&" type mark and Fault(6) for a number beyond the range of a double.
double ParseNumber(std::string_view text);

// A text that ParseNumber reads only up to some character before its last non-blank one, as
// "300,000" (300, stopping at the comma), "30y" or "$300" (0): what it reads, and the place of
// the first character it did not take. A type mark ends the reading too ("12 %" reads 12 and
// stops at the "%"). Nothing when every non-blank character is read, and nothing when reading
// faults: the form tells of that itself.
struct PartReading {
  double value;
  std::size_t stop;
};
std::optional<PartReading> ReadInPart(std::string_view text);

}  // namespace vantrel
