/*
 * Turns the texts of a book's --jobs and --first-line into numbers, with a default for each and a
 * message for a text out of range.
 */
#include "cli/book_options.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

namespace vantrel {

namespace {

// Threads enough for any machine; each holds one loan's program state.
constexpr int64_t kMostJobs = 1024;

int OnlineProcessors() {
  // sysconf gives -1 when it cannot tell; the clamp makes that 1, and its upper bound keeps the
  // cast to int exact.
  return static_cast<int>(std::clamp<long>(sysconf(_SC_NPROCESSORS_ONLN), 1, kMostJobs));
}

// A whole number from `lowest` to `highest`, digits only.
std::optional<int64_t> WholeNumber(std::string_view text, int64_t lowest, int64_t highest) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars accepts a leading minus and stops at the first character it cannot use: "12x"
  // leaves `end` at the x and is refused. A number too large for int64_t sets `error`.
  if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size() ||
      number < lowest || number > highest) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

std::optional<std::string> ReadBookPlace(const std::optional<std::string>& jobs_text,
                                         const std::optional<std::string>& first_line_text,
                                         int& jobs, int64_t& first_line) {
  jobs = OnlineProcessors();
  if (jobs_text) {
    const auto number = WholeNumber(*jobs_text, 1, kMostJobs);
    if (!number) return "--jobs needs a number from 1 to " + std::to_string(kMostJobs);
    jobs = static_cast<int>(*number);
  }
  first_line = 1;
  if (first_line_text) {
    const auto number = WholeNumber(*first_line_text, 1, kLastLineNumber);
    if (!number) return "--first-line needs a line number from 1";
    first_line = *number;
  }
  return std::nullopt;
}

}  // namespace vantrel
