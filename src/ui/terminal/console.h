#pragma once
// The real front end: the cell screen drawn on the terminal through ncursesw, and keys read
// from it. Only one can exist at a time; it owns the terminal from construction to destruction.
#include <array>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "terminal/key_decoder.h"

namespace vantrel {

// Standard input or output is not a terminal, or the terminal type is unknown to curses or
// cannot place the cursor.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An ending signal (INT, TERM, HUP, USR1, ...), Ctrl-C or a hung-up terminal stopped the key wait.
// Deliberately not a std::exception, so that nothing on the way to main mistakes it for a
// fault; the process ends with 128 + the signal number, as a shell reports a killed program.
struct TerminalInterrupted {
  int signal;
  int ExitStatus() const { return 128 + signal; }
};

class TerminalConsole final : public Console {
 public:
  // Takes over the terminal: alternate screen, raw input without echo. Throws
  // TerminalUnavailable when that is impossible.
  TerminalConsole();
  // Gives the terminal back as it was: main screen, cooked mode, the cursor visible in the
  // terminal's own shape, and keys typed ahead dropped.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Draws the screen, then blocks until a key arrives or the time is up. Throws
  // TerminalInterrupted when an ending signal arrives.
  bool WaitForKey(const TextScreen& screen, std::chrono::milliseconds timeout) override;
  Key TakeKey() override;
  void Repaint() override;

 private:
  void Render(const TextScreen& screen);
  void DrawCells(const TextScreen& screen);
  struct Look;  // curses' attributes and colour pair of a cell
  Look LookOf(uint8_t attribute);
  void DrawCell(int row, int column, const Cell& cell);
  void PlaceCursor(const TextScreen& screen);
  void StyleCursor(CursorShape shape);
  void SetVisibility(int visibility);
  void ShowSizeNotice();
  // Reads what input is ready, without blocking, and takes the next decoded key.
  void ReadReadyInput(const TextScreen& screen);
  void TakeDecodedKey();
  short ColourPair(short foreground, short background);

  using Cells = decltype(TextScreen::cells);
  Cells shown_{};             // what the terminal shows, to send only the changes
  bool shown_valid_ = false;  // false: everything is drawn anew
  bool too_small_ = false;    // the size notice is showing instead of the screen
  CursorShape styled_shape_ = CursorShape::Hidden;  // the shape last set in the terminal's style
  std::optional<Key> pending_;
  terminal::KeyDecoder decoder_;
  std::chrono::milliseconds escape_delay_ = terminal::kDefaultEscapeDelay;
  // When an escape sequence begun is taken as cut short: its patience after its last character.
  std::chrono::steady_clock::time_point sequence_deadline_{};
  int visibility_ = -1;                 // curs_set's value last asked for; -1: not yet
  bool cursor_shape_settable_ = false;  // the description has Ss
  std::array<bool, 256> encodable_{};   // the locale can encode the code page 437 byte's glyph
  std::array<short, 16 * 8> pairs_{};   // curses pair by foreground * 8 + background; 0: none yet
  short next_pair_ = 1;
};

}  // namespace vantrel
