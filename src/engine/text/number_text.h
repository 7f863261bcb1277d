#pragma once
// Numbers to their shortest decimal texts, and the trimming of blanks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// The sign character (blank when not negative) followed by the shortest text of the value.
std::string NumberText(int16_t value);
std::string NumberText(float value);
std::string NumberText(double value);

// A number text in a buffer of its own, for writers that copy it without allocating: a single's
// at most 13 characters ("-1.234567E-38"), a double's 23.
struct NumberChars {
  char chars[24];
  std::size_t size = 0;
  std::string_view View() const { return std::string_view(chars, size); }
};
NumberChars NumberCharsOf(float value);

std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

}  // namespace vantrel
