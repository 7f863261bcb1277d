#include "terminal/console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "terminal/curses_api.h"
// After curses: the low-level terminfo calls, whose capability macros stay in this file.
#include <term.h>
#include "terminal/key_decoder.h"
#include "terminal/line_drawing.h"
#include "terminal/signals.h"
#include "text/code_page.h"

namespace vantrel {

namespace {

using namespace std::chrono;

constexpr Key kCtrlC = CharKey('\x03');
constexpr int kTerminalDefaultShape = 0;  // DECSCUSR shapes
constexpr int kSteadyBlock = 2;
constexpr int kSteadyUnderline = 4;
constexpr std::string_view kSizeNotice = "Vantrel needs a terminal of at least 80x25";
// PC colour order (blue 1, red 4) to curses' ANSI order (red 1, blue 4).
constexpr short kCursesColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

SCREEN* session = nullptr;
volatile sig_atomic_t taken_over = 0;
volatile sig_atomic_t cursor_styled = 0;  // the terminal's cursor shape was changed

// Bytes for the terminal, made ready at start-up: a crash signal's handler may call neither
// curses nor anything that allocates, only write(2) and tcsetattr.
struct TerminalBytes {
  std::array<char, 256> bytes{};
  std::size_t length = 0;
};
// Ss with 0, the terminal's own default shape. Not Se: xterm's and tmux's descriptions give Se
// as ESC [ 2 SP q, a steady block.
TerminalBytes default_cursor_shape;
// After a crash: the attributes reset (sgr0), then, after the shape, the cursor at the start of
// the bottom line (cup), where endwin leaves it, so that the shell's report and prompt come
// below the screen where there is no alternate screen to leave; the cursor shown (cnorm) and
// the alternate screen left (rmcup).
TerminalBytes crash_attributes;
TerminalBytes crash_leave;
// The bottom line moves with the size: made again after a resize in the buffer not in use, then
// switched to, so that a crash meanwhile still sends a whole move.
TerminalBytes crash_bottom_line[2];
volatile sig_atomic_t bottom_line_in_use = 0;
// The terminal's modes before curses changed them.
termios shell_modes{};
volatile sig_atomic_t shell_modes_saved = 0;
TerminalBytes* building = nullptr;  // where AppendByte puts what tputs sends

// A string capability of the terminal description, nullptr when it has none. The cursor shapes
// (DECSCUSR) are the extended "Ss" and "Se": curses alone knows only a normal and a "very
// visible" cursor.
const char* StringCapability(const char* name) {
  const char* capability = tigetstr(name);
  // tigetstr's "not a string capability" is the pointer (char*)-1, as curses defines it.
  return capability != nullptr &&
                 capability != reinterpret_cast<char*>(-1)  // NOLINT(performance-no-int-to-ptr)
             ? capability
             : nullptr;
}

// Written straight to the terminal once curses has sent what it holds (after refresh): putp
// would go through stdio's buffer, which reaches the terminal out of order with curses' output.
void SendBytes(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal is gone: nothing more to tell it
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void SendBytes(const TerminalBytes& bytes) {
  SendBytes(bytes.bytes.data(), bytes.length);
}

void SendCursorStyle(const char* sequence) {
  if (sequence != nullptr) SendBytes(sequence, std::strlen(sequence));
}

int AppendByte(int byte) {
  if (building->length < building->bytes.size()) {
    building->bytes[building->length++] = static_cast<char>(byte);
  }
  return byte;
}

// A capability's bytes as tputs sends them (delays in the description made into padding or
// dropped), added to `bytes`; left out whole when it does not fit.
void AppendCapability(TerminalBytes& bytes, const char* capability) {
  if (capability == nullptr) return;
  const std::size_t before = bytes.length;
  building = &bytes;
  tputs(capability, 1, AppendByte);
  building = nullptr;
  if (bytes.length == bytes.bytes.size()) bytes.length = before;
}

void RestoreTerminal() {
  if (taken_over != 0) {
    taken_over = 0;
    if (cursor_styled != 0) SendBytes(default_cursor_shape);
    cursor_styled = 0;
    endwin();  // the normal cursor, the main screen, the modes the shell had
    // Keys typed ahead and not read must not reach the shell.
    tcflush(STDIN_FILENO, TCIFLUSH);
  }
}

// Runs inside a crash signal's handler: only the bytes made ready at start-up and the modes saved
// then, with the keys typed ahead dropped (TCSAFLUSH), as the orderly way does.
void RestoreAfterCrash() {
  if (taken_over != 0) {
    taken_over = 0;
    SendBytes(crash_attributes);
    if (cursor_styled != 0) SendBytes(default_cursor_shape);
    SendBytes(crash_bottom_line[bottom_line_in_use]);
    SendBytes(crash_leave);
  }
  if (shell_modes_saved != 0) {
    shell_modes_saved = 0;
    tcsetattr(STDOUT_FILENO, TCSAFLUSH, &shell_modes);
  }
}

void EndSession() {
  RestoreTerminal();
  shell_modes_saved = 0;
  terminal::ReleaseSignals();
  if (session != nullptr) delscreen(session);
  session = nullptr;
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
  return StringCapability("cup") != nullptr;
}

// The size comes from the terminal itself (TIOCGWINSZ): a LINES or COLUMNS left in the
// environment would override it, at start and after every resize. Set on a prescreen: the plain
// use_tioctl is not carried into the screen newterm makes (ncurses 6.4), and use_env(FALSE)
// without it falls back to the description's lines and columns.
SCREEN* NewScreenSizedByTheTerminal() {
  SCREEN* prescreen = new_prescr();
  if (prescreen == nullptr) return nullptr;
  use_env_sp(prescreen, FALSE);
  use_tioctl_sp(prescreen, TRUE);
  return newterm_sp(prescreen, nullptr, stdout, stdin);
}

// The move to the bottom line's start for the terminal's size now.
void PrepareBottomLine() {
  const int next = 1 - bottom_line_in_use;
  crash_bottom_line[next] = {};
  AppendCapability(crash_bottom_line[next], tiparm(StringCapability("cup"), LINES - 1, 0));
  bottom_line_in_use = next;
}

// What the crash handler and the end send; tiparm's result lives only until its next call.
void PrepareTerminalBytes(const char* style) {
  default_cursor_shape = {};
  crash_attributes = {};
  crash_leave = {};
  if (style != nullptr) {
    AppendCapability(default_cursor_shape, tiparm(style, kTerminalDefaultShape));
  }
  AppendCapability(crash_attributes, StringCapability("sgr0"));
  AppendCapability(crash_leave, StringCapability("cnorm"));
  AppendCapability(crash_leave, StringCapability("rmcup"));
  PrepareBottomLine();
}

// ncurses flushes after every cursor move until endwin has run once (its start-up state), so an
// endwin and a refresh at start make each frame one write. The terminal must not see them: the
// endwin would leave the alternate screen and the refresh enter it again. What newterm queued
// (the alternate screen, the line-drawing set) goes out with a first refresh; the pair then
// writes into /dev/null, where the terminal-mode calls fail and raw input stays.
void LeaveStartUpState() {
  refresh();
  const int terminal = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (terminal >= 0 && null >= 0 && dup2(null, STDOUT_FILENO) >= 0) {
    endwin();
    refresh();
    dup2(terminal, STDOUT_FILENO);
  }
  if (terminal >= 0) close(terminal);
  if (null >= 0) close(null);
  clearok(curscr, TRUE);  // what the terminal shows is not what curses now believes
}

int MillisecondsUntil(steady_clock::time_point when, steady_clock::time_point now) {
  const auto left = ceil<milliseconds>(when - now);
  return static_cast<int>(std::clamp<milliseconds::rep>(left.count(), 0, 1 << 30));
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
  // The user's locale says what the terminal reads: under C (ASCII) or Latin-1 the frames come
  // from the terminal's line-drawing set, since UTF-8 bytes there would be read as other
  // characters or, by a terminal such as GNU screen, as C1 controls.
  setlocale(LC_ALL, "");
  // The type is checked on its own first: a failed newterm leaks curses' memory, and initscr
  // would end the process itself.
  int lookup = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &lookup) != OK) {
    throw TerminalUnavailable(UnknownTerminalMessage());
  }
  // A lone Esc is told from the start of an escape sequence by the time that passes after it.
  escape_delay_ = terminal::EscapeDelay(std::getenv("ESCDELAY"));
  const bool can_place_cursor = CanPlaceCursor();
  del_curterm(cur_term);
  if (!can_place_cursor) {
    throw TerminalUnavailable("terminal type \"" + TerminalType() + "\" cannot place the cursor");
  }
  // Before curses starts, so that it leaves INT and TERM to us, and with the modes the shell had.
  if (tcgetattr(STDOUT_FILENO, &shell_modes) == 0) shell_modes_saved = 1;
  terminal::CatchSignals(RestoreAfterCrash);
  session = NewScreenSizedByTheTerminal();
  if (session == nullptr) {
    EndSession();
    throw TerminalUnavailable(UnknownTerminalMessage());
  }
  taken_over = 1;
  raw();
  noecho();
  nonl();
  // Keypad off: escape sequences arrive as characters for the decoder, which tells Alt+x and
  // keys curses does not know from Esc; the description's own key strings come first. No
  // meta(): newterm keeps 8 bits already, and meta(TRUE) would switch on xterm's 8-bit meta mode
  // (smm), which nothing switches off.
  for (const terminal::DescribedKey& described : terminal::DescribedKeys()) {
    if (const char* sequence = StringCapability(described.capability)) {
      decoder_.AddSequence(sequence, described.key);
    }
  }
  const char* style = StringCapability("Ss");
  cursor_shape_settable_ = style != nullptr;
  PrepareTerminalBytes(style);
  // Glyphs the locale cannot encode (box drawing under Latin-1) are drawn from the terminal's
  // line-drawing set instead, or curses would write nothing for them.
  for (int byte = 0; byte < 256; ++byte) {
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    const auto glyph = static_cast<wchar_t>(Cp437Glyph(static_cast<uint8_t>(byte)));
    encodable_[byte] = std::wcrtomb(encoded, glyph, &state) != static_cast<std::size_t>(-1);
  }
  // Reads never block in curses: the wait blocks in poll, where signals can wake it.
  nodelay(stdscr, TRUE);
  if (has_colors()) start_color();
  LeaveStartUpState();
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
    const auto now = steady_clock::now();
    // The rest of an escape sequence arrives within the Esc delay, or it never will.
    if (decoder_.Pending() && now >= sequence_deadline_) {
      decoder_.Timeout();
      continue;
    }
    int timeout_ms = -1;
    if (timeout.count() >= 0) {
      if (now >= deadline) return false;
      timeout_ms = MillisecondsUntil(deadline, now);
    }
    if (decoder_.Pending()) {
      const int sequence_ms = MillisecondsUntil(sequence_deadline_, now);
      timeout_ms = timeout_ms < 0 ? sequence_ms : std::min(timeout_ms, sequence_ms);
    }
    if (!WaitForInput(timeout_ms)) throw TerminalInterrupted{SIGHUP};
  }
}

Key TerminalConsole::TakeKey() {
  const Key key = pending_.value_or(Key{});
  pending_.reset();
  return key;
}

void TerminalConsole::Repaint() {
  // curses clears the terminal at its next refresh; the cursor's shape is set again as well.
  clearok(curscr, TRUE);
  shown_valid_ = false;
  styled_shape_ = CursorShape::Hidden;
}

void TerminalConsole::ReadReadyInput(const TextScreen& screen) {
  wint_t value = 0;
  bool read = false;
  for (int status; (status = get_wch(&value)) != ERR;) {
    if (status == KEY_CODE_YES) {
      // With keypad off, the resize is the one code curses makes of its own.
      if (value == KEY_RESIZE) {
        // curses has taken the new size; the terminal's old contents are no longer known.
        PrepareBottomLine();
        clearok(curscr, TRUE);
        shown_valid_ = false;
        Render(screen);
      }
      continue;
    }
    decoder_.Feed(static_cast<char32_t>(value));
    read = true;
  }
  if (read) sequence_deadline_ = steady_clock::now() + decoder_.Patience(escape_delay_);
  TakeDecodedKey();
}

void TerminalConsole::TakeDecodedKey() {
  while (!pending_) {
    const std::optional<Key> key = decoder_.Next();
    if (!key) return;
    // Raw input turns Ctrl-C into a character; it still ends the program as the signal would.
    if (*key == kCtrlC) throw TerminalInterrupted{SIGINT};
    // Keys typed while the screen cannot be seen are dropped: they would act unseen.
    if (too_small_) continue;
    pending_ = key;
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
    SetVisibility(0);
    return;
  }
  // Where Ss sets the shape, the cursor is only made visible; elsewhere "very visible" is the
  // nearest to a block.
  SetVisibility(screen.cursor_shape == CursorShape::Block && !cursor_shape_settable_ ? 2 : 1);
  // Column 81 is where the cursor waits after filling column 80.
  move(screen.cursor_row - 1, std::min(screen.cursor_column, kScreenColumns) - 1);
}

// cnorm is the one string that shows the cursor on every terminal: cvvis alone (curs_set 2) is
// ESC [ 34 l under screen and tmux, "very visible", and leaves a hidden cursor hidden.
void TerminalConsole::SetVisibility(int visibility) {
  if (visibility == visibility_) return;
  if (visibility == 2) curs_set(1);
  curs_set(visibility);
  visibility_ = visibility;
}

void TerminalConsole::StyleCursor(CursorShape shape) {
  if (shape == CursorShape::Hidden || shape == styled_shape_) return;
  if (const char* style = StringCapability("Ss")) {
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
      if (!shown_valid_ || !(shown_[row][column] == cell)) DrawCell(row, column, cell);
    }
  }
  shown_ = screen.cells;
  shown_valid_ = true;
}

struct TerminalConsole::Look {
  attr_t attributes;
  short pair;
};

// A PC attribute as curses shows it: a colour pair where the terminal has colours (the bright
// foregrounds as bold where it has only 8), else bold and reverse video; blink as blink.
TerminalConsole::Look TerminalConsole::LookOf(uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  Look look{(attribute & 0x80) != 0 ? A_BLINK : A_NORMAL, 0};
  if (!has_colors()) {
    if (foreground >= 8) look.attributes |= A_BOLD;
    if (background != 0) look.attributes |= A_REVERSE;
    return look;
  }
  short colour = kCursesColour[foreground & 0x07];
  if (foreground >= 8 && COLORS >= 16) {
    colour += 8;
  } else if (foreground >= 8) {
    look.attributes |= A_BOLD;
  }
  look.pair = ColourPair(colour, kCursesColour[background]);
  return look;
}

void TerminalConsole::DrawCell(int row, int column, const Cell& cell) {
  Look look = LookOf(cell.attribute);
  wchar_t glyph[2] = {static_cast<wchar_t>(Cp437Glyph(cell.character)), 0};
  if (!encodable_[cell.character]) {
    if (const char line = terminal::LineDrawingFor(glyph[0])) {
      // The line-drawing character, with the A_ALTCHARSET that curses gives it.
      attr_t line_attributes = 0;
      short line_pair = 0;
      getcchar(NCURSES_WACS(line), glyph, &line_attributes, &line_pair, nullptr);
      look.attributes |= line_attributes;
    }
  }
  cchar_t drawn;
  setcchar(&drawn, glyph, look.attributes, look.pair, nullptr);
  mvadd_wch(row, column, &drawn);
}

void TerminalConsole::ShowSizeNotice() {
  too_small_ = true;
  erase();
  SetVisibility(0);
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
