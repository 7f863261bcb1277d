#pragma once
// The two colours of the program's windows, as text attributes (background * 16 + foreground).
#include <cstdint>

namespace vantrel::testing {

// Bright white on blue: the form, the totals windows and the print menu.
inline constexpr uint8_t kWhiteOnBlue = 0x1F;
// Light green on blue: the key hints and the form's Principals and Monthly Amount labels.
inline constexpr uint8_t kGreenOnBlue = 0x1A;

}  // namespace vantrel::testing
