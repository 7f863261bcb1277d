#pragma once
// What --loans and --plans both take: how many rows are computed at once, the number of the
// input's first line, and how the header's cells name the book's columns.
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel {

// The last line a row of a book may have: its number stays exact for JSON readers that hold
// numbers as doubles (2^53).
inline constexpr int64_t kLastLineNumber = int64_t{1} << 53;

// --columns MAP as given (the book reads it against its columns) and --ignore-columns.
struct BookHeaderOptions {
  std::string columns;
  bool ignore_unknown = false;
};

// A book's --jobs (default: the online processors, at most 1024) and --first-line (default 1)
// from their texts where given; the problem with one of them, as the usage error says it.
std::optional<std::string> ReadBookPlace(const std::optional<std::string>& jobs_text,
                                         const std::optional<std::string>& first_line_text,
                                         int& jobs, int64_t& first_line);

}  // namespace vantrel
