#pragma once
// What the terminal sends, turned into the keys of a PC keyboard: a character as its code page
// 437 byte, or an extended key with its PC scan code. Terminals send most keys as escape
// sequences; the decoder knows xterm's, the VT220's, rxvt's and the Linux console's forms and
// takes the terminal description's own key strings first. It keeps no clock: it says how long to
// wait for the rest of a sequence begun, and the caller says when that time has passed, so that a
// lone Esc can be told from the start of a sequence.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/key_codes.h"

namespace vantrel::terminal {

// PC scan codes the decoder produces beyond the keys the screens name, as the BIOS reports them.
inline constexpr uint8_t kScanAltBackspace = 14;
inline constexpr uint8_t kScanShiftTab = 15;
inline constexpr uint8_t kScanAltEnter = 28;
inline constexpr uint8_t kScanCenter = 76;  // keypad 5 without Num Lock
inline constexpr uint8_t kScanCtrlTab = 148;
inline constexpr uint8_t kScanAltTab = 165;
// A key sent as a sequence that no rule knows, or a sequence cut short. No screen gives it a
// meaning of its own: it is not Esc (27), not a report key of the print menu (49 to 53, which
// compares only the last character) and not an editing or moving key. No PC key has it.
inline constexpr uint8_t kScanOther = 255;

// The lone-Esc delay: how long after an ESC its sequence may take to go on. 200 ms unless the
// ESCDELAY environment variable (`setting`, nullptr when unset) gives another number of
// milliseconds, as it does for curses programs; a text that is not such a number is ignored.
// Links and terminals part an arrow's ESC from its [A by up to 100 ms (vim waits 100 ms, tmux
// 500 ms); twice that keeps such an arrow whole, and a lone Esc still acts within a blink.
inline constexpr std::chrono::milliseconds kDefaultEscapeDelay{200};
std::chrono::milliseconds EscapeDelay(const char* setting);

// A key string that a terminal description may hold, by its terminfo capability name.
struct DescribedKey {
  const char* capability;
  Key key;
};
// The capabilities to read at start-up and hand to KeyDecoder::AddSequence. The keypad's own
// application strings (ka1, kc3, ...) and kf13 onwards are left out: see the .cpp.
std::span<const DescribedKey> DescribedKeys();

class KeyDecoder {
 public:
  // A key string of the terminal description, honoured before the built-in rules. Only strings
  // that begin with ESC (or the 8-bit CSI or SS3) are kept: the plain characters (kbs is ^? or
  // ^H) need no telling.
  void AddSequence(std::string_view sequence, Key key);

  // Input as curses' get_wch reads it with keypad off: one Unicode character at a time, already
  // converted from the locale's encoding (UTF-8, Latin-1, ...).
  void Feed(char32_t character);
  void Feed(std::u32string_view characters);

  // The oldest key decoded and not yet taken.
  std::optional<Key> Next();

  // An escape sequence has begun and is not complete: wait at most Patience for more input,
  // then call Timeout.
  bool Pending() const { return !sequence_.empty(); }
  // How long after the last character to wait for the rest: the Esc delay after ESC (and after
  // ESC ESC, two Esc keys unless a sequence follows); once the ESC is followed by [ or O (a CSI
  // or SS3 sequence, with or without an Alt ESC before it) 100 ms more, since a slow link may
  // part a sequence there; only Alt+[ and Alt+Shift+O, which send just that, wait so much longer.
  std::chrono::milliseconds Patience(std::chrono::milliseconds escape_delay) const;

  // The wait passed without more input. A lone Esc is the Esc key, ESC ESC two of them; a
  // sequence cut short is consumed whole, as one key (never as Esc followed by characters) or as
  // none.
  void Timeout();

 private:
  void Advance();
  void CutShort();
  void Push(std::optional<Key> key);

  std::u32string sequence_;  // the escape sequence begun, from its ESC
  bool overlong_ = false;    // characters past the longest kept were dropped
  std::deque<Key> keys_;
  std::map<std::u32string, Key> described_;
};

}  // namespace vantrel::terminal
