#pragma once
// The text-window kit: framed windows on a stack over the text screen, each saving the cells
// beneath it; texts in and on windows; the one-line field editor and the two-choice question.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace vantrel {

struct Platform;

inline constexpr int kMaxWindows = 30;

struct KitWindow {
  int row = 0;
  int column = 0;
  int height = 0;
  int width = 0;
  uint8_t attribute = 0;
  // The cells the window covers, saved as it opens: only the windows opened take memory, so a
  // program state is cheap to make.
  std::vector<Cell> beneath;
};

struct WindowKit {
  std::array<KitWindow, kMaxWindows> windows{};
  int16_t open_window_count = 0;
};

// Where a window stands: its top left cell and its size, frame included; a window may reach
// past the screen's edges, and what lies outside is not drawn.
struct WindowBox {
  int row = 1;
  int column = 1;
  int height = 1;
  int width = 1;
};

inline constexpr int kCaptionTop = 2;
inline constexpr int kCaptionBottom = 5;

// background * 16 + foreground; foreground modulo 32, background modulo 8; a foreground of 16 to
// 31 blinks (adds 112); a result of 8 becomes 7.
uint8_t TextAttribute(int foreground, int background);
// The first column of a text of the given length centred on a span starting at start:
// start + width / 2 - length / 2 in floating point, rounded to nearest with ties to even.
int CentredColumn(int start, int width, int length);

// The window kit's orderly stops write their message at the cursor and throw ProgramExit(0).
// A framed window has a double-line frame on its outer cells.
void OpenWindow(Platform& platform, const WindowBox& box, uint8_t attribute, bool framed);
void CloseWindow(Platform& platform);
// Texts go to the most recently opened window, clipped to the screen; with no window open they
// are dropped. Caption positions other than 2 and 5 show nothing.
void WindowCaption(Platform& platform, int position, std::string_view text);
void WindowCentreLine(Platform& platform, int row_offset, std::string_view text);
void WindowText(Platform& platform, int row_offset, int column_offset, std::string_view text);
void WindowColourText(Platform& platform, int row_offset, int column_offset, uint8_t attribute,
                      std::string_view text);

}  // namespace vantrel
