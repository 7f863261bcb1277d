/*
 * Keeps the cell grid and cursor in step as text is written, wrapped and scrolled. WriteAtCursor
 * puts each byte through PutCell and calls EndLine to wrap, which scrolls the print area once its
 * last row is full. Rows and columns count from 1, so each array access subtracts 1.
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
  for (int row = screen.print_area_top; row < screen.print_area_bottom; ++row) {
    // Index `row` is the row below: for row 1, cells[0] takes cells[1].
    screen.cells[row - 1] = screen.cells[row];
  }
  BlankRow(screen, screen.print_area_bottom);
}

}  // namespace

Cell& CellAt(TextScreen& screen, int row, int column) {
  // Unlike PutCell, this does not check the position, so the caller must keep it on the screen.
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
  for (int row = screen.print_area_top; row <= screen.print_area_bottom; ++row) {
    BlankRow(screen, row);
  }
  screen.cursor_row = screen.print_area_top;
  screen.cursor_column = 1;
}

void SetPrintArea(TextScreen& screen, int top, int bottom) {
  top = std::clamp(top, 1, kScreenRows);
  // Uses the clamped top as lower bound, so the area has at least one row: 30 and 10 give 25 to
  // 25.
  bottom = std::clamp(bottom, top, kScreenRows);
  screen.print_area_top = top;
  screen.print_area_bottom = bottom;
  screen.cursor_row = top;
  screen.cursor_column = 1;
}

void MoveCursor(TextScreen& screen, int row, int column) {
  screen.cursor_row = std::clamp(row, 1, kScreenRows);
  screen.cursor_column = std::clamp(column, 1, kScreenColumns);
}

void EndLine(TextScreen& screen) {
  screen.cursor_column = 1;
  // MoveCursor may have put the cursor below the area; that also scrolls, and returns it to the
  // area's last row.
  if (screen.cursor_row >= screen.print_area_bottom) {
    ScrollPrintArea(screen);
    screen.cursor_row = screen.print_area_bottom;
  } else {
    ++screen.cursor_row;
  }
}

void WriteAtCursor(TextScreen& screen, std::string_view text) {
  for (char c : text) {
    // Wrapping waits for the next character, so 80 characters from column 1 fill the last row
    // without scrolling it.
    if (screen.cursor_column > kScreenColumns) EndLine(screen);
    PutCell(screen, screen.cursor_row, screen.cursor_column, static_cast<uint8_t>(c),
            screen.text_attribute);
    ++screen.cursor_column;
  }
}

}  // namespace vantrel
