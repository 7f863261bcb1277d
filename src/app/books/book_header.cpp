/*
 * Turns the cells of a book's header row into indexes of the book's columns. ReadHeaderNames must
 * have filled a HeaderNames, from the column list and the text of --columns, before MatchHeader
 * looks each cell up in it. Names are compared only once folded, and messages quote them as they
 * were typed. Both functions return a message for a problem and nothing on success.
 */
#include "books/book_header.h"

#include <algorithm>
#include <string>

#include "books/csv_book.h"
#include "books/csv_reader.h"
#include "text/quoted_text.h"

namespace vantrel {

namespace {

// "name, amount, rate and term".
std::string Listed(std::span<const std::string_view> columns) {
  std::string listed;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) listed += i + 1 == columns.size() ? " and " : ", ";
    listed += columns[i];
  }
  return listed;
}

// `folded` must already be folded; the columns' own names are folded here, so "home-value" is
// found by "homevalue".
std::optional<std::size_t> ColumnNamed(std::span<const std::string_view> columns,
                                       std::string_view folded) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (FoldedName(columns[i]) == folded) return i;
  }
  return std::nullopt;
}

}  // namespace

std::string FoldedName(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c == ' ' || c == '_' || c == '-') continue;
    // Only A to Z change, whatever the locale: the bytes of a UTF-8 letter pass as they are.
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

std::optional<std::string> ReadHeaderNames(std::span<const std::string_view> columns,
                                           const BookHeaderOptions& options, HeaderNames& names) {
  // Views are copied, not characters: the text behind `columns` must outlive `names`.
  names.columns.assign(columns.begin(), columns.end());
  names.ignore_unknown = options.ignore_unknown;
  if (options.columns.empty()) return std::nullopt;
  // The map is one CSV record, so that a name with a comma is written in double quotes.
  CsvReader reader(options.columns, 1, false);
  CsvRecord items;
  try {
    // Text of line ends alone gives no record and leaves `items.cells` empty, so the loop below
    // adds no names.
    reader.Next(items);
    CsvRecord more;
    // Blank lines are skipped, so a line end after the items is accepted; only a second record is
    // refused.
    if (reader.Next(more)) return std::string("--columns is one line of NAME=COLUMN items");
  } catch (const MalformedCsv& malformed) {
    return "--columns: " + malformed.problem;
  }
  std::vector<std::string> given;  // each name as given, beside `names.others`
  for (const std::string& item : items.cells) {
    // No column's name has a '=': a name may.
    const std::size_t sign = item.rfind('=');
    // The last '=' splits the item: "a=b=apr" gives the name "a=b" to apr. Without one, `sign` is
    // npos and the whole item is taken, to be refused next.
    const std::string name = FoldedName(item.substr(0, sign));
    // A name of blanks, '_' and '-' alone folds to nothing and is refused too.
    if (sign == std::string::npos || name.empty()) {
      return "--columns: '" + Excerpt(item) + "' is not NAME=COLUMN";
    }
    const std::string_view column = std::string_view(item).substr(sign + 1);
    const std::optional<std::size_t> found = ColumnNamed(columns, FoldedName(column));
    if (!found) {
      return "--columns: '" + Excerpt(item) + "' names no column of the book (the columns are " +
             Listed(columns) + ")";
    }
    // `given` and `names.others` share their indexes, so `names.others` must come in empty.
    for (std::size_t i = 0; i < names.others.size(); ++i) {
      if (names.others[i].first == name) {
        return "--columns gives '" + Excerpt(given[i]) + "' twice";
      }
      if (names.others[i].second == *found) {
        return "--columns gives the column " + std::string(columns[*found]) + " two names ('" +
               Excerpt(given[i]) + "' and '" + Excerpt(item.substr(0, sign)) + "')";
      }
    }
    names.others.emplace_back(name, *found);
    given.push_back(item.substr(0, sign));
  }
  return std::nullopt;
}

std::optional<std::string> MatchHeader(const std::vector<std::string>& header,
                                       const HeaderNames& names,
                                       std::vector<std::optional<std::size_t>>& matched) {
  if (header.size() > kMostHeaderCells) {
    return "the header row has more than " + std::to_string(kMostHeaderCells) + " cells";
  }
  // The header cell of each column met so far.
  std::vector<const std::string*> cell_of(names.columns.size(), nullptr);
  for (const std::string& cell : header) {
    const std::string folded = FoldedName(cell);
    // Given names are tried before the columns' own: after "rate=apr" a cell "Rate" is apr even if
    // the book has a column rate. A cell "apr" still matches as well, so a header with both is
    // refused below.
    const auto other = std::find_if(names.others.begin(), names.others.end(),
                                    [&folded](const auto& named) { return named.first == folded; });
    const std::optional<std::size_t> column = other != names.others.end()
                                                  ? std::optional(other->second)
                                                  : ColumnNamed(names.columns, folded);
    if (!column && !names.ignore_unknown) {
      return "the header row has an unknown column '" + HeaderNameExcerpt(cell) +
             "' (the columns are " + Listed(names.columns) +
             "; --columns gives them other names, --ignore-columns skips the rest)";
    }
    if (column && cell_of[*column] != nullptr) {
      std::string twice =
          "the header row names the column " + std::string(names.columns[*column]) + " twice";
      // Both spellings are quoted only where they differ, as "apr" and "APR" do.
      if (*cell_of[*column] != cell) {
        twice += " ('" + Excerpt(*cell_of[*column]) + "' and '" + Excerpt(cell) + "')";
      }
      return twice;
    }
    if (column) cell_of[*column] = &cell;
    // A skipped cell adds an empty entry, so that positions in `matched` stay those of the
    // header's cells.
    matched.push_back(column);
  }
  return std::nullopt;
}

std::size_t HeaderCellsKept(const HeaderNames& names) {
  // Where unknown cells are refused, each accepted cell takes a column of its own: with 5 columns,
  // a sixth cell must be unknown or a repeat.
  return (names.ignore_unknown ? kMostHeaderCells : names.columns.size()) + 1;
}

}  // namespace vantrel
