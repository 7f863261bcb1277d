/*
 * Turns one curses read into a PC key: characters go to their code page 437 byte, curses key codes
 * to an extended key with a scan code. Extra escape sequences are registered with curses itself,
 * so they arrive here already as key codes. That registration works on the current curses screen,
 * so curses must be started first.
 */
#include "terminal/keys.h"

#include "platform/code_page.h"
#include "terminal/curses_api.h"

namespace vantrel::terminal {

namespace {

std::optional<Key> DecodeCharacter(unsigned value) {
  switch (value) {
    case '\r':
    case '\n':
      return CharKey('\r');
    case 8:
    case 127:
      return Key{keys::kBackspace, false};
    case 0:
      return std::nullopt;  // would read as the first half of an extended key
  }
  // Control characters pass unchanged, so Ctrl-A arrives as 1 and Esc as 27.
  if (value < 127) return Key{static_cast<uint8_t>(value), false};
  if (const auto byte = Cp437ByteOf(static_cast<char32_t>(value))) return Key{*byte, false};
  return std::nullopt;
}

std::optional<uint8_t> ScanCode(unsigned code) {
  switch (code) {
    case KEY_UP:
      return keys::kScanUp;
    case KEY_DOWN:
      return keys::kScanDown;
    case KEY_LEFT:
      return keys::kScanLeft;
    case KEY_RIGHT:
      return keys::kScanRight;
    // Terminals send the editing keypad in several forms; keypad keys without Num Lock count
    // as the keys printed on them.
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
      return keys::kScanHome;
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
      return keys::kScanEnd;
    case KEY_PPAGE:
    case KEY_A3:
      return keys::kScanPgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return keys::kScanPgDn;
    case KEY_IC:
      return keys::kScanInsert;
    case KEY_DC:
      return keys::kScanDelete;
    case KEY_F(11):
      return keys::kScanF11;
    case KEY_F(12):
      return keys::kScanF12;
  }
  // KEY_F codes are consecutive, so F3 gives kScanF1 + 2, or 61. F11 and F12 need their own cases
  // above because their codes, 133 and 134, do not follow F10's 68.
  if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(10))) {
    return static_cast<uint8_t>(keys::kScanF1 + (code - KEY_F(1)));
  }
  return std::nullopt;
}

struct KeySequence {
  const char* sequence;
  int code;
};

// Normal and application cursor mode, the VT220 editing keypad, rxvt and PuTTY forms.
constexpr KeySequence kCommonSequences[] = {
    {"\033[A", KEY_UP},     {"\033OA", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT},  {"\033OC", KEY_RIGHT},  {"\033[D", KEY_LEFT},   {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},   {"\033OH", KEY_HOME},   {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},
    {"\033[F", KEY_END},    {"\033OF", KEY_END},    {"\033[4~", KEY_END},   {"\033[8~", KEY_END},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
};

}  // namespace

void AddCommonKeySequences() {
  for (const auto& [sequence, code] : kCommonSequences) define_key(sequence, code);
}

std::optional<Key> DecodeKey(bool function_key, unsigned value) {
  // The flag must be tested first because the two number ranges overlap: 258 is KEY_DOWN as a key
  // code but the letter Ă as a character.
  if (!function_key) return DecodeCharacter(value);
  switch (value) {
    // Enter and Backspace are plain characters on a PC, so they are answered before ScanCode,
    // whose results all become extended keys.
    case KEY_ENTER:
      return CharKey('\r');
    case KEY_BACKSPACE:
      return Key{keys::kBackspace, false};
  }
  if (const auto scan = ScanCode(value)) return ExtendedKey(*scan);
  return std::nullopt;
}

}  // namespace vantrel::terminal
