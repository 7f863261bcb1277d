/*
 * Windows form a stack in platform.kit, whose open_window_count is both the stack's height and the
 * index of the next free slot. OpenWindow saves the cells it covers before blanking them, and
 * CloseWindow puts them back in the same order, last opened first. Text calls write straight to
 * the screen and keep no copy, so what they put on a window is gone once it closes.
 */
#include "platform/window_kit.h"

#include <algorithm>

#include "core/extended.h"
#include "platform/platform.h"

namespace vantrel {

namespace {

// Code page 437 double-line box characters.
constexpr uint8_t kTopLeft = 201;
constexpr uint8_t kHorizontal = 205;
constexpr uint8_t kTopRight = 187;
constexpr uint8_t kVertical = 186;
constexpr uint8_t kBottomLeft = 200;
constexpr uint8_t kBottomRight = 188;

// The on-screen part of a window's rectangle, frame included.
struct Span {
  // Bounds are inclusive and count from 1. A window wholly off the screen gives top past bottom or
  // left past right, and loops over it do nothing.
  int top, bottom, left, right;
};

// A window at row -1 with height 4 ends on row 2, so its visible rows are 1 to 2.
Span VisiblePart(const KitWindow& window) {
  return Span{std::max(window.row, 1), std::min(window.row + window.height - 1, kScreenRows),
              std::max(window.column, 1),
              std::min(window.column + window.width - 1, kScreenColumns)};
}

[[noreturn]] void Stop(Platform& platform, std::string_view message) {
  WriteAtCursor(platform.screen, message);
  EndLine(platform.screen);
  throw ProgramExit(0);
}

// Called before the kit is changed, so a stop here leaves the window stack as it was.
void RequireTextMode(Platform& platform) {
  const int mode = platform.screen.video_mode;
  if (mode != 2 && mode != 3 && mode != 7) Stop(platform, "Not a supported video mode.");
}

void DrawDoubleFrame(TextScreen& screen, const KitWindow& window) {
  const int bottom = window.row + window.height - 1;
  const int right = window.column + window.width - 1;
  for (int column = window.column + 1; column < right; ++column) {
    PutCell(screen, window.row, column, kHorizontal, window.attribute);
    PutCell(screen, bottom, column, kHorizontal, window.attribute);
  }
  for (int row = window.row + 1; row < bottom; ++row) {
    PutCell(screen, row, window.column, kVertical, window.attribute);
    PutCell(screen, row, right, kVertical, window.attribute);
  }
  // The loops above leave the corners out. At a height or width of 1 corners share cells and the
  // last written wins: a 1 by 1 window shows kBottomRight.
  PutCell(screen, window.row, window.column, kTopLeft, window.attribute);
  PutCell(screen, window.row, right, kTopRight, window.attribute);
  PutCell(screen, bottom, window.column, kBottomLeft, window.attribute);
  PutCell(screen, bottom, right, kBottomRight, window.attribute);
}

void WriteCells(TextScreen& screen, int row, int column, uint8_t attribute, std::string_view text) {
  // Each byte takes one cell and the column only grows: long text is not carried to the next row.
  for (char c : text) PutCell(screen, row, column++, static_cast<uint8_t>(c), attribute);
}

// The texts of a window go to the most recently opened one; with none open they are dropped.
const KitWindow* CurrentWindow(const Platform& platform) {
  if (platform.kit.open_window_count == 0) return nullptr;
  return &platform.kit.windows[platform.kit.open_window_count - 1];
}

}  // namespace

uint8_t TextAttribute(int foreground, int background) {
  // Non-negative remainders: a negative colour number still names one of the colours.
  int fore = (foreground % 32 + 32) % 32;
  const int back = (background % 8 + 8) % 8;
  // Blinking colours land on 128 to 143: foreground 20 on background 1 gives 16 + 132 = 148. The
  // largest sum, 112 + 143 = 255, still fits the byte.
  if (fore >= 16) fore += 112;
  const int attribute = back * 16 + fore;
  return static_cast<uint8_t>(attribute == 8 ? 7 : attribute);
}

int CentredColumn(int start, int width, int length) {
  // Halves are exact in binary, so the sum is exact and only the final rounding decides.
  const Extended column = Extended(start) + Extended(width) / 2 - Extended(length) / 2;
  // Start 28 and width 25 with length 10 give 35.5, rounded to 36; with length 12 they give 34.5,
  // rounded to 34.
  return static_cast<int>(RoundEven(column).ToInteger());
}

void OpenWindow(Platform& platform, const WindowBox& box, uint8_t attribute, bool framed) {
  RequireTextMode(platform);
  WindowKit& kit = platform.kit;
  if (kit.open_window_count >= kMaxWindows) Stop(platform, "Too many windows.");

  KitWindow& window = kit.windows[kit.open_window_count];
  window.row = box.row;
  window.column = box.column;
  window.height = box.height;
  window.width = box.width;
  window.attribute = attribute;
  ++kit.open_window_count;
  const Span part = VisiblePart(window);
  // A reused slot still holds the cells of its last window; without the clear, CloseWindow would
  // restore those instead of the new ones.
  window.beneath.clear();
  for (int r = part.top; r <= part.bottom; ++r) {
    for (int c = part.left; c <= part.right; ++c) {
      window.beneath.push_back(CellAt(platform.screen, r, c));
      CellAt(platform.screen, r, c) = Cell{' ', attribute};
    }
  }
  if (framed) DrawDoubleFrame(platform.screen, window);
}

void CloseWindow(Platform& platform) {
  RequireTextMode(platform);
  WindowKit& kit = platform.kit;
  if (kit.open_window_count == 0) Stop(platform, "No window to remove.");

  --kit.open_window_count;
  const KitWindow& window = kit.windows[kit.open_window_count];
  // The span comes from the rectangle stored at opening, so this walk meets the same cells in the
  // same order as the saving one.
  const Span part = VisiblePart(window);
  std::size_t saved = 0;
  for (int r = part.top; r <= part.bottom; ++r) {
    for (int c = part.left; c <= part.right; ++c) {
      CellAt(platform.screen, r, c) = window.beneath[saved++];
    }
  }
}

void WindowCaption(Platform& platform, int position, std::string_view text) {
  const KitWindow* window = CurrentWindow(platform);
  if (window == nullptr) return;
  int row = 0;
  if (position == kCaptionTop) {
    row = window->row;
  } else if (position == kCaptionBottom) {
    row = window->row + window->height - 1;
  } else {
    return;
  }
  const int length = static_cast<int>(text.size());
  WriteCells(platform.screen, row, CentredColumn(window->column, window->width, length),
             window->attribute, text);
}

void WindowCentreLine(Platform& platform, int row_offset, std::string_view text) {
  const KitWindow* window = CurrentWindow(platform);
  if (window == nullptr) return;
  const int length = static_cast<int>(text.size());
  WriteCells(platform.screen, window->row + row_offset,
             CentredColumn(window->column, window->width, length), window->attribute, text);
}

// Offsets count from the window's top left cell: in a framed window 0, 0 is the frame's corner and
// 1, 1 the first cell inside.
void WindowText(Platform& platform, int row_offset, int column_offset, std::string_view text) {
  const KitWindow* window = CurrentWindow(platform);
  if (window == nullptr) return;
  WriteCells(platform.screen, window->row + row_offset, window->column + column_offset,
             window->attribute, text);
}

void WindowColourText(Platform& platform, int row_offset, int column_offset, uint8_t attribute,
                      std::string_view text) {
  const KitWindow* window = CurrentWindow(platform);
  if (window == nullptr) return;
  WriteCells(platform.screen, window->row + row_offset, window->column + column_offset, attribute,
             text);
}

}  // namespace vantrel
