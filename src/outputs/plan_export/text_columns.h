#pragma once
// Columns of text for a terminal, fitted to its width: each column as wide as its widest cell,
// two blanks between columns; the columns that do not fit are left out from the right, whole,
// and named, so that no line is ever wrapped.
#include <string>
#include <vector>

namespace vantrel {

struct TextColumn {
  std::string name;                // named when the column is left out
  std::vector<std::string> cells;  // one a line, its title first; UTF-8
  bool right_aligned = true;
};

struct FittedColumns {
  std::string text;                   // the lines, each ended by '\n', without trailing blanks
  std::vector<std::string> left_out;  // the names of the columns that did not fit
};

// The first column is kept whatever the width. Every column has as many cells as the first.
FittedColumns FitColumns(const std::vector<TextColumn>& columns, int width);

// The note under a table whose columns did not all fit; "" when they did.
std::string LeftOutNote(const std::vector<std::string>& left_out, int width);

// Prose in lines of at most `width` characters, broken at blanks (a longer word stands alone).
std::string Wrapped(const std::string& prose, int width);

}  // namespace vantrel
