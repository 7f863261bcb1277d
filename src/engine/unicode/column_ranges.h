#pragma once
// The ranges of code points a terminal shows in two columns or in none, sorted and apart.
#include <array>

namespace vantrel {

struct CodeRange {
  char32_t first;
  char32_t last;
};

extern const std::array<CodeRange, 126> kWideCharacters;
extern const std::array<CodeRange, 346> kZeroWidthCharacters;

}  // namespace vantrel
