#pragma once
// A number text read back into a number.
#include <string_view>

namespace vantrel {

// Text to number; a text holding no number gives 0. Throws Fault(13) for a misplaced "%" or
// "&" type mark and Fault(6) for a number beyond the range of a double.
double ParseNumber(std::string_view text);

}  // namespace vantrel
