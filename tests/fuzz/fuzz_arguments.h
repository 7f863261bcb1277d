#pragma once
// A fuzz input as command-line arguments: its pieces between NUL bytes.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> ArgumentsOf(std::string_view input) {
  std::vector<std::string> pieces;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    pieces.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}
