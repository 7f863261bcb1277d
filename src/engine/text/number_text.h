#pragma once
// Numbers to their shortest decimal texts, and the trimming of blanks.
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// The sign character (blank when not negative) followed by the shortest text of the value.
std::string NumberText(int16_t value);
std::string NumberText(float value);
std::string NumberText(double value);

std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

}  // namespace vantrel
