/*
 * Keeps the text screen as an array of cells addressed by rows and columns counted from 1,
 * together with a cursor and a print area, the band of rows that clears and scrolls. WriteAtCursor
 * sends text through PutCell and wraps with EndLine, which scrolls the print area once the cursor
 * is on its last row. PutCell drops whatever falls outside the screen.
 */
#include "platform/screen.h"

#include <algorithm>

namespace vantrel {

namespace {

bool OnScreen(int row, int column) {
  return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}

void BlankRow(TextScreen& screen, int row) {
  screen.cells[row - 1].fill(Cell{' ', kDefaultAttribute});
}

void ScrollPrintArea(TextScreen& screen) {
  // Runs from the top down, so that each row is copied upwards before it is itself overwritten;
  // cells[row] is the row below, since the array counts from 0.
  for (int row = screen.printAreaTop; row < screen.printAreaBottom; ++row) {
    screen.cells[row - 1] = screen.cells[row];
  }
  BlankRow(screen, screen.printAreaBottom);
}

}  // namespace

// Unlike PutCell it checks no range: row and column must already be on the screen.
Cell& CellAt(TextScreen& screen, int row, int column) {
  return screen.cells[row - 1][column - 1];
}

const Cell& CellAt(const TextScreen& screen, int row, int column) {
  return screen.cells[row - 1][column - 1];
}

void PutCell(TextScreen& screen, int row, int column, uint8_t character, uint8_t attribute) {
  if (!OnScreen(row, column)) return;
  screen.cells[row - 1][column - 1] = Cell{character, attribute};
}

void ClearScreen(TextScreen& screen) {
  for (int row = screen.printAreaTop; row <= screen.printAreaBottom; ++row) BlankRow(screen, row);
  screen.cursorRow = screen.printAreaTop;
  screen.cursorColumn = 1;
}

void SetPrintArea(TextScreen& screen, int top, int bottom) {
  top = std::clamp(top, 1, kScreenRows);
  // Clamped against the new top, so the area keeps at least one row: top 10 with bottom 5 gives 10
  // to 10.
  bottom = std::clamp(bottom, top, kScreenRows);
  screen.printAreaTop = top;
  screen.printAreaBottom = bottom;
  screen.cursorRow = top;
  screen.cursorColumn = 1;
}

void MoveCursor(TextScreen& screen, int row, int column) {
  screen.cursorRow = std::clamp(row, 1, kScreenRows);
  screen.cursorColumn = std::clamp(column, 1, kScreenColumns);
}

void EndLine(TextScreen& screen) {
  screen.cursorColumn = 1;
  if (screen.cursorRow >= screen.printAreaBottom) {
    ScrollPrintArea(screen);
    screen.cursorRow = screen.printAreaBottom;
  } else {
    ++screen.cursorRow;
  }
}

void WriteAtCursor(TextScreen& screen, std::string_view text) {
  for (char c : text) {
    // The wrap waits for the next character, so a text that just fills the row does not scroll
    // yet.
    if (screen.cursorColumn > kScreenColumns) EndLine(screen);
    PutCell(screen, screen.cursorRow, screen.cursorColumn, static_cast<uint8_t>(c),
            screen.textAttribute);
    ++screen.cursorColumn;
  }
}

std::string RowText(const TextScreen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text.push_back(static_cast<char>(CellAt(screen, row, column).character));
  }
  return text;
}

}  // namespace vantrel
