#pragma once
// JSON strings and a book's error line, written the same way by every output.
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// The text as a JSON string, at the end of `json`: quotes, backslashes and control characters
// escaped.
void AppendJsonString(std::string& json, std::string_view text);
// A JSON string: quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text);
// {"Line": N, "Error": "..."} for a book's row that failed.
std::string ErrorJsonLine(int64_t line, std::string_view problem);

}  // namespace vantrel
