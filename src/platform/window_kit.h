#pragma once
// The text-window kit: framed windows on a stack over the text screen, each saving the cells
// beneath it; texts in and on windows; the one-line field editor and the two-choice question.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
  std::array<Cell, kScreenRows * kScreenColumns> beneath{};  // the cells the window covers
};

struct WindowKit {
  std::array<KitWindow, kMaxWindows> windows{};
  int16_t open_window_count = 0;
  // How the last field edit or question ended: 0 Enter, 27 Esc, else the extended key's scan code.
  int16_t exit_key = 0;
};

inline constexpr int kFrameNone = 0;
inline constexpr int kFrameDouble = 2;
inline constexpr int kCaptionTop = 2;
inline constexpr int kCaptionBottom = 5;

// background * 16 + foreground; foreground modulo 32, background modulo 8; a foreground of 16 to
// 31 blinks (adds 112); a result of 8 becomes 7.
uint8_t TextAttribute(int foreground, int background);
// The first column of a text of the given length centred on a span starting at start:
// start + width / 2 - length / 2 in floating point, rounded to nearest with ties to even.
int CentredColumn(int start, int width, int length);

// The window kit's orderly stops write their message at the cursor and throw ProgramExit(0).
// Frame styles other than 2 draw no frame; shadow and explode are accepted and not drawn.
void OpenWindow(Platform& platform, int row, int column, int height, int width, uint8_t attribute,
                int frame, int shadow, int explode);
void CloseWindow(Platform& platform);
// Texts go to the most recently opened window, clipped to the screen; with no window open they
// are dropped. Caption positions other than 2 and 5 show nothing.
void WindowCaption(Platform& platform, int position, std::string_view text);
void WindowCentreLine(Platform& platform, int row_offset, std::string_view text);
void WindowText(Platform& platform, int row_offset, int column_offset, std::string_view text);
void WindowColourText(Platform& platform, int row_offset, int column_offset, uint8_t attribute,
                      std::string_view text);

// Edits text in place at screen coordinates; sets ExitKey. Width = max(label, text) length.
// The field holds the text padded with blanks; the text handed back has no trailing blanks
// (Esc: exactly as offered). Entered 0: the cursor starts on the first character and a printable
// first key blanks the field (a cursor or editing key first keeps the text for editing; Ctrl-U
// brings back that start); otherwise the cursor starts after the text. Insert only toggles
// platform.insert_state. A framed field (frame not 0) has its frame around the edited row.
void EditField(Platform& platform, int row, int column, std::string_view label, std::string& text,
               int entered, uint8_t attribute, int frame, int shadow, int explode);
// Asks a yes/no question; choice becomes 1 (left word), 0 (right word) or 257 (Esc).
// Up and Down toggle the highlight like the space bar; an unknown pair asks pair 0.
void ChooseOption(Platform& platform, int row, int column, int pair, std::string_view prompt,
                  int16_t& choice, uint8_t box_attribute, uint8_t highlight_attribute, int frame,
                  int shadow);

}  // namespace vantrel
