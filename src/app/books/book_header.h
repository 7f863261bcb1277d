#pragma once
// How a book's header cells name its columns: a cell names the column whose name it is in any
// case and without blanks, '_' or '-' ("Monthly Amount" is monthly_amount, "HOME_VALUE"
// home-value); --columns gives other names ("Note Rate=apr"); an unknown cell is refused, with
// every column listed, or skipped with --ignore-columns. The header is read once: the rows are
// read by the columns it gives.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/book_options.h"

namespace vantrel {

// `name` as header cells are matched: ASCII letters in lower case, blanks, '_' and '-' left out.
std::string FoldedName(std::string_view name);

// What a book's header is read against: its columns' names, in the order messages list them,
// and the other names --columns gives them.
struct HeaderNames {
  std::vector<std::string_view> columns;
  std::vector<std::pair<std::string, std::size_t>> others;  // a folded name, its column
  bool ignore_unknown = false;
};

// The names of `columns` with the options' others, or what is wrong with --columns: an item that
// is not NAME=COLUMN, a column the book does not have, a name given twice or two names of one
// column.
std::optional<std::string> ReadHeaderNames(std::span<const std::string_view> columns,
                                           const BookHeaderOptions& options, HeaderNames& names);

// The column of each header cell, as an index of `names.columns` (nothing for a cell skipped),
// or what is wrong: an unknown cell, two cells of one column, or more than kMostHeaderCells.
std::optional<std::string> MatchHeader(const std::vector<std::string>& header,
                                       const HeaderNames& names,
                                       std::vector<std::optional<std::size_t>>& matched);

// The most cells a header may have where unknown ones are skipped: far more than an export has,
// and few enough that every row's cells, kept up to the last of the header's, stay small.
inline constexpr std::size_t kMostHeaderCells = 1000;

// The header cells a book keeps to read its header: one more than can name its columns, or than
// it may have where unknown ones are skipped, so that a longer header is refused.
std::size_t HeaderCellsKept(const HeaderNames& names);

}  // namespace vantrel
