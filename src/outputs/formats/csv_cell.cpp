/*
 * Builds single CSV cells; CsvCell adds its guard character first and leaves the quoting to
 * CsvFigureCell.
 */
#include "formats/csv_cell.h"

namespace vantrel {

std::string CsvFigureCell(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string cell = "\"";
  for (const char c : text) {
    cell += c;
    if (c == '"') cell += '"';
  }
  return cell + '"';
}

std::string CsvCell(std::string_view text) {
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos) {
    // Guarding before quoting puts the mark inside the quotes: =1,2 becomes "'=1,2".
    return CsvFigureCell("'" + std::string(text));
  }
  return CsvFigureCell(text);
}

}  // namespace vantrel
