#pragma once
// CSV cells (RFC 4180, CR LF line ends), written the same way by every output.
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// A text cell (a name, a message): one that begins as a formula would (=, +, -, @, a tab or a
// carriage return) is written after a "'", so that a spreadsheet opening the file shows the
// text and runs nothing; one with a comma, a quote or a line end is quoted, its quotes doubled.
std::string CsvCell(std::string_view text);

// A figure's cell (an amount such as -1.00, a rate, a count): a number, written as it is, quoted
// only where it must be.
std::string CsvFigureCell(std::string_view text);

}  // namespace vantrel
