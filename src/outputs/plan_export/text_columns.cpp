/*
 * Lays out table columns as padded lines of text and wraps prose, both to a given width. Widths
 * come from TextColumns rather than from byte counts. FitColumns returns the names of the columns
 * it dropped, in the form LeftOutNote takes to word its notice.
 */
#include "plan_export/text_columns.h"

#include <algorithm>
#include <cstddef>

#include "unicode/utf8.h"

namespace vantrel {

namespace {

constexpr std::size_t kGap = 2;

}  // namespace

FittedColumns FitColumns(const std::vector<TextColumn>& columns, int width) {
  FittedColumns fitted;
  std::vector<std::size_t> widths;
  std::size_t used = 0;
  for (const TextColumn& column : columns) {
    std::size_t widest = 0;
    for (const std::string& cell : column.cells) widest = std::max(widest, TextColumns(cell));
    const std::size_t needed = used + (widths.empty() ? 0 : kGap) + widest;
    // The first column stays even if it alone is too wide. Once one is dropped all later ones are
    // too, so the kept columns are a prefix and widths[i] belongs to columns[i]. With width 20 and
    // widest cells 8, 9 and 3, needed runs 8, 19, 24, and the third is dropped.
    if (!widths.empty() && (!fitted.left_out.empty() || needed > static_cast<std::size_t>(width))) {
      fitted.left_out.push_back(column.name);
      continue;
    }
    widths.push_back(widest);
    used = needed;
  }
  // Each kept column needs at least as many cells as the first.
  const std::size_t rows = columns.empty() ? 0 : columns.front().cells.size();
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      const std::string& cell = columns[i].cells[row];
      const std::string blanks(widths[i] - TextColumns(cell), ' ');
      if (i > 0) line.append(kGap, ' ');
      line += columns[i].right_aligned ? blanks + cell : cell + blanks;
    }
    // On an all-blank line npos + 1 wraps to 0, which empties it.
    line.erase(line.find_last_not_of(' ') + 1);
    fitted.text += line + '\n';
  }
  return fitted;
}

std::string LeftOutNote(const std::vector<std::string>& left_out, int width) {
  if (left_out.empty()) return "";
  std::string names;
  for (const std::string& name : left_out) names += (names.empty() ? "" : ", ") + name;
  return Wrapped("Not shown in " + std::to_string(width) + " columns: " + names +
                     " (a wider terminal, --csv or --json shows them).",
                 width);
}

std::string Wrapped(const std::string& prose, int width) {
  std::string text;
  std::string line;
  std::size_t start = 0;
  while (start < prose.size()) {
    std::size_t end = prose.find(' ', start);
    if (end == std::string::npos) end = prose.size();
    const std::string word = prose.substr(start, end - start);
    start = end + 1;
    // A word wider than the width gets its own line, unbroken.
    if (!line.empty() &&
        TextColumns(line) + 1 + TextColumns(word) > static_cast<std::size_t>(width)) {
      text += line + '\n';
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return text + line + '\n';
}

}  // namespace vantrel
