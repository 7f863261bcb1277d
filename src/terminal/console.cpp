#include "terminal/console.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "terminal/curses_api.h"
// After curses: the low-level terminfo calls, whose capability macros stay in this file.
#include <term.h>
#include "platform/code_page.h"
#include "terminal/keys.h"
#include "terminal/signals.h"

namespace vantrel {

namespace {

using namespace std::chrono;

constexpr int kEscapeDelayMs = 25;
constexpr int kSteadyBlock = 2;  // DECSCUSR shapes
constexpr int kSteadyUnderline = 4;
constexpr std::string_view kSizeNotice = "Vantrel needs a terminal of at least 80x25";
// PC colour order (blue 1, red 4) to curses' ANSI order (red 1, blue 4).
constexpr short kCursesColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

SCREEN* session = nullptr;
volatile sig_atomic_t taken_over = 0;
volatile sig_atomic_t cursor_styled = 0;  // the terminal's cursor shape was changed

// The terminal's own cursor shapes (DECSCUSR, terminfo's extended "Ss" and "Se"), where it has
// them: curses alone knows only a normal and a "very visible" cursor.
const char* CursorStyleCapability(const char* name) {
  const char* capability = tigetstr(name);
  return capability != reinterpret_cast<char*>(-1) ? capability : nullptr;
}

// Written straight to the terminal once curses has sent what it holds (after refresh): putp
// would go through stdio's buffer, which reaches the terminal out of order with curses' output.
void SendCursorStyle(const char* sequence) {
  if (sequence == nullptr) return;
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, sequence, std::strlen(sequence));
}

// Also called from a crash signal's handler, where nothing better than endwin is at hand.
void RestoreTerminal() {
  if (taken_over != 0) {
    taken_over = 0;
    if (cursor_styled != 0) SendCursorStyle(CursorStyleCapability("Se"));
    cursor_styled = 0;
    endwin();
  }
}

void EndSession() {
  RestoreTerminal();
  terminal::ReleaseSignals();
  if (session != nullptr) delscreen(session);
  session = nullptr;
}

void UseUtf8Locale() {
  setlocale(LC_ALL, "");
  // Without any locale set (usual in containers and minimal logins) curses would not send the
  // frames' UTF-8; every terminal Vantrel runs in today reads UTF-8.
  if (std::string_view(nl_langinfo(CODESET)) == "ANSI_X3.4-1968") setlocale(LC_CTYPE, "C.UTF-8");
}

std::string TerminalType() {
  const char* type = std::getenv("TERM");
  return type != nullptr ? type : "";
}

std::string UnknownTerminalMessage() {
  if (TerminalType().empty()) return "the terminal type is not set (TERM)";
  return "unknown terminal type \"" + TerminalType() + "\"";
}

// A known type such as "dumb" may lack cursor addressing, and nothing could be drawn.
bool CanPlaceCursor() {
  const char* capability = tigetstr("cup");
  return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

void ThrowOnEndingSignal() {
  if (const int signal_number = terminal::EndingSignal()) throw TerminalInterrupted{signal_number};
}

// Blocks until input or an ending signal is ready, or the time is up. False when the terminal
// has hung up.
bool WaitForInput(int timeout_ms) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal::EndingSignalDescriptor(), POLLIN, 0}};
  if (poll(watched, 2, timeout_ms) <= 0) return true;  // timeout, or a signal such as a resize
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return false;
  if ((watched[0].revents & POLLIN) != 0) {
    // Readable with nothing to read is the end of input.
    int waiting = 0;
    return ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting > 0;
  }
  return true;
}

}  // namespace

TerminalConsole::TerminalConsole() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw TerminalUnavailable("standard input and output must be a terminal");
  }
  UseUtf8Locale();
  // The type is checked on its own first: a failed newterm leaks curses' memory, and initscr
  // would end the process itself.
  int lookup = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &lookup) != OK) {
    throw TerminalUnavailable(UnknownTerminalMessage());
  }
  const bool can_place_cursor = CanPlaceCursor();
  del_curterm(cur_term);
  if (!can_place_cursor) {
    throw TerminalUnavailable("terminal type \"" + TerminalType() + "\" cannot place the cursor");
  }
  // Before curses starts, so that it leaves INT and TERM to us.
  terminal::CatchSignals(RestoreTerminal);
  session = newterm(nullptr, stdout, stdin);
  if (session == nullptr) {
    EndSession();
    throw TerminalUnavailable(UnknownTerminalMessage());
  }
  taken_over = 1;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  terminal::AddCommonKeySequences();
  meta(stdscr, TRUE);
  // Reads never block in curses: the wait blocks in poll, where signals can wake it.
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  if (has_colors()) start_color();
  // ncurses 6.4 flushes its output after every cursor move until endwin has run once; after one
  // endwin and refresh each frame goes out in a single write.
  endwin();
  refresh();
}

TerminalConsole::~TerminalConsole() {
  EndSession();
}

bool TerminalConsole::WaitForKey(const TextScreen& screen, milliseconds timeout) {
  ThrowOnEndingSignal();
  Render(screen);
  const auto deadline = steady_clock::now() + timeout;
  for (;;) {
    if (!pending_) ReadReadyInput(screen);
    if (pending_) return true;
    ThrowOnEndingSignal();
    int timeout_ms = -1;
    if (timeout.count() >= 0) {
      const auto left = ceil<milliseconds>(deadline - steady_clock::now());
      if (left.count() <= 0) return false;
      timeout_ms = static_cast<int>(std::min<milliseconds::rep>(left.count(), 1 << 30));
    }
    if (!WaitForInput(timeout_ms)) throw TerminalInterrupted{SIGHUP};
  }
}

Key TerminalConsole::TakeKey() {
  const Key key = pending_.value_or(Key{});
  pending_.reset();
  return key;
}

void TerminalConsole::ReadReadyInput(const TextScreen& screen) {
  wint_t value = 0;
  for (int status; (status = get_wch(&value)) != ERR;) {
    const bool function_key = status == KEY_CODE_YES;
    if (function_key && value == KEY_RESIZE) {
      // curses has taken the new size; the terminal's old contents are no longer known.
      clearok(curscr, TRUE);
      shown_valid_ = false;
      Render(screen);
      continue;
    }
    // Raw input turns Ctrl-C into a character; it still ends the program as the signal would.
    if (!function_key && value == terminal::kCtrlC) throw TerminalInterrupted{SIGINT};
    // Keys typed while the screen cannot be seen are dropped: they would act unseen.
    if (too_small_) continue;
    if ((pending_ = terminal::DecodeKey(function_key, value))) return;
  }
}

void TerminalConsole::Render(const TextScreen& screen) {
  if (LINES < kScreenRows || COLS < kScreenColumns) {
    ShowSizeNotice();
    return;
  }
  if (too_small_) {
    too_small_ = false;
    shown_valid_ = false;
    erase();
  }
  DrawCells(screen);
  PlaceCursor(screen);
  refresh();
  StyleCursor(screen.cursor_shape);
}

void TerminalConsole::PlaceCursor(const TextScreen& screen) {
  if (screen.cursor_shape == CursorShape::Hidden) {
    curs_set(0);
    return;
  }
  curs_set(screen.cursor_shape == CursorShape::Underline ? 1 : 2);
  // Column 81 is where the cursor waits after filling column 80.
  move(screen.cursor_row - 1, std::min(screen.cursor_column, kScreenColumns) - 1);
}

void TerminalConsole::StyleCursor(CursorShape shape) {
  if (shape == CursorShape::Hidden || shape == styled_shape_) return;
  if (const char* style = CursorStyleCapability("Ss")) {
    SendCursorStyle(
        tiparm(style, shape == CursorShape::Underline ? kSteadyUnderline : kSteadyBlock));
    cursor_styled = 1;
  }
  styled_shape_ = shape;
}

void TerminalConsole::DrawCells(const TextScreen& screen) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = screen.cells[row][column];
      if (shown_valid_ && shown_[row][column] == cell) continue;
      const int foreground = cell.attribute & 0x0F;
      const int background = (cell.attribute >> 4) & 0x07;
      attr_t attributes = (cell.attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
      short pair = 0;
      if (has_colors()) {
        short colour = kCursesColour[foreground & 0x07];
        if (foreground >= 8) {
          if (COLORS >= 16) {
            colour += 8;
          } else {
            attributes |= A_BOLD;
          }
        }
        pair = ColourPair(colour, kCursesColour[background]);
      } else {
        if (foreground >= 8) attributes |= A_BOLD;
        if (background != 0) attributes |= A_REVERSE;
      }
      const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437Glyph(cell.character)), 0};
      cchar_t drawn;
      setcchar(&drawn, glyph, attributes, pair, nullptr);
      mvadd_wch(row, column, &drawn);
    }
  }
  shown_ = screen.cells;
  shown_valid_ = true;
}

void TerminalConsole::ShowSizeNotice() {
  too_small_ = true;
  erase();
  curs_set(0);
  const int length = static_cast<int>(kSizeNotice.size());
  mvaddnstr(LINES / 2, std::max(0, (COLS - length) / 2), kSizeNotice.data(),
            std::min(length, COLS));
  refresh();
}

short TerminalConsole::ColourPair(short foreground, short background) {
  short& pair = pairs_[foreground * 8 + background];
  // Pairs are made as colours are first used, so that 8-colour terminals with their 64 pairs
  // suffice; should they run out, the terminal's default colours stand in.
  if (pair == 0 && next_pair_ < COLOR_PAIRS &&
      init_pair(next_pair_, foreground, background) == OK) {
    pair = next_pair_++;
  }
  return pair;
}

}  // namespace vantrel
