#pragma once
// The in-memory 80x25 text screen: code page 437 bytes with PC attributes, a cursor and a
// scrolling print area. Nothing here knows about terminals; a front end renders these cells.
#include <array>
#include <cstdint>
#include <string_view>

namespace vantrel {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr uint8_t kDefaultAttribute = 0x07;  // light grey on black

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = kDefaultAttribute;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t { Hidden, Underline, Block };

// Coordinates are 1-based, rows 1 to 25 and columns 1 to 80.
struct TextScreen {
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};
  int cursor_row = 1;
  int cursor_column = 1;  // 81 after a character filled column 80: the line wraps on the next one
  int print_area_top = 1;
  int print_area_bottom = kScreenRows;
  uint8_t text_attribute = kDefaultAttribute;  // text written at the cursor
  CursorShape cursor_shape = CursorShape::Hidden;
  int video_mode = 3;  // 80-column colour text; the window kit refuses anything but 2, 3 and 7
};

Cell& CellAt(TextScreen& screen, int row, int column);
const Cell& CellAt(const TextScreen& screen, int row, int column);

// Writes one cell; positions outside the screen are ignored.
void PutCell(TextScreen& screen, int row, int column, uint8_t character, uint8_t attribute);

// Clears the print area to blanks in the default colours; the cursor goes to its top left.
void ClearScreen(TextScreen& screen);
// Limits scrolling to rows top..bottom; the cursor goes to the start of row top.
void SetPrintArea(TextScreen& screen, int top, int bottom);
void MoveCursor(TextScreen& screen, int row, int column);
// Text at the cursor in the screen's text attribute, wrapping at column 80 within the area.
void WriteAtCursor(TextScreen& screen, std::string_view text);
// Line end: to the start of the next row; on the area's last row the area scrolls up one row.
void EndLine(TextScreen& screen);

}  // namespace vantrel
