#pragma once
// CSV cells (RFC 4180, CR LF line ends), written the same way by every output.
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// A cell with a comma, a quote or a line end is quoted, its quotes doubled.
std::string CsvCell(std::string_view text);

}  // namespace vantrel
