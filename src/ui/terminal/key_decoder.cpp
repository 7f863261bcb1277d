#include "terminal/key_decoder.h"

#include <array>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "text/code_page.h"

namespace vantrel::terminal {

namespace {

constexpr char32_t kEsc = 0x1B;
constexpr char32_t kCsi8 = 0x9B;  // the 8-bit forms of ESC [ and ESC O
constexpr char32_t kSs38 = 0x8F;
// Longer parameter strings are not kept, only consumed: no key needs more than a few numbers,
// and a flood of them must not grow the sequence without end.
constexpr std::size_t kLongestKept = 32;
// What a CSI or SS3 sequence begun may take beyond the Esc delay to go on.
constexpr std::chrono::milliseconds kSequenceGrace{100};

constexpr Key Char(uint8_t code) {
  return Key{code, false};
}

// xterm's modifier parameter is 1 plus these bits; Meta counts as Alt, as on a PC keyboard.
enum Modifier : unsigned { kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8 };

unsigned ModifierBits(int parameter) {
  return parameter > 1 ? static_cast<unsigned>(parameter - 1) : 0;
}

// The keys that come as sequences, and the scan code of each with no modifier, Shift, Ctrl
// and Alt. With Shift the PC keeps the code of the unshifted editing key.
// clang-format off
enum Named : uint8_t {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kInsert, kDelete, kCenter,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
};
// clang-format on

struct ScanCodes {
  uint8_t plain, shift, ctrl, alt;
};

// clang-format off
constexpr std::array<ScanCodes, 23> kScanCodes = {{
    {keys::kScanUp, keys::kScanUp, 141, 152},
    {keys::kScanDown, keys::kScanDown, 145, 160},
    {keys::kScanLeft, keys::kScanLeft, 115, 155},
    {keys::kScanRight, keys::kScanRight, 116, 157},
    {keys::kScanHome, keys::kScanHome, 119, 151},
    {keys::kScanEnd, keys::kScanEnd, 117, 159},
    {keys::kScanPgUp, keys::kScanPgUp, 132, 153},
    {keys::kScanPgDn, keys::kScanPgDn, 118, 161},
    {keys::kScanInsert, keys::kScanInsert, 146, 162},
    {keys::kScanDelete, keys::kScanDelete, 147, 163},
    {kScanCenter, kScanCenter, 143, kScanCenter},
    // F1 to F10 are 59 to 68, with Shift 84 to 93, Ctrl 94 to 103, Alt 104 to 113; F11 and F12
    // are 133 and 134, with Shift 135 and 136, Ctrl 137 and 138, Alt 139 and 140.
    {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106}, {62, 87, 97, 107},
    {63, 88, 98, 108}, {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
}};
// clang-format on

// The BIOS looks at Alt first, then Ctrl, then Shift: Ctrl+Alt+F1 is Alt+F1.
Key NamedKey(Named key, unsigned bits) {
  const ScanCodes& codes = kScanCodes[key];
  if ((bits & (kAlt | kMeta)) != 0) return ExtendedKey(codes.alt);
  if ((bits & kCtrl) != 0) return ExtendedKey(codes.ctrl);
  if ((bits & kShift) != 0) return ExtendedKey(codes.shift);
  return ExtendedKey(codes.plain);
}

Named FunctionKey(int number) {  // 1 to 12
  return static_cast<Named>(kF1 + number - 1);
}

// A typed character: its code page 437 byte, nothing where the PC has no such key.
std::optional<Key> CharacterKey(char32_t c) {
  switch (c) {
    case '\r':
    case '\n':
      return Char('\r');
    case 8:
    case 127:
      return Char(keys::kBackspace);
    case 0:
      return std::nullopt;  // would read as the first half of an extended key
  }
  if (c < 127) return Char(static_cast<uint8_t>(c));
  if (c < 0xA0) return std::nullopt;  // a C1 control is no key
  if (const auto byte = Cp437ByteOf(c)) return Char(*byte);
  return std::nullopt;
}

// Alt+letter by the key's place on the keyboard: the rows QWERTYUIOP, ASDFGHJKL, ZXCVBNM.
std::optional<uint8_t> AltLetterScan(char32_t c) {
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  if (c < 'a' || c > 'z') return std::nullopt;
  constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr uint8_t kFirst[] = {16, 30, 44};
  std::size_t row = 0;
  while (kRows[row].find(static_cast<char>(c)) == std::string_view::npos) ++row;
  return static_cast<uint8_t>(kFirst[row] + kRows[row].find(static_cast<char>(c)));
}

// The key that ESC followed by the character stands for: the character with Alt.
Key AltKey(char32_t c) {
  switch (c) {
    case '\r':
    case '\n':
      return ExtendedKey(kScanAltEnter);
    case 8:
    case 127:
      return ExtendedKey(kScanAltBackspace);
    case '\t':
      return ExtendedKey(kScanAltTab);
    case 3:
      return Char(3);  // Ctrl-C ends the program with or without Alt
  }
  if (c >= 1 && c <= 26) c += 'a' - 1;  // Ctrl+Alt+letter: the BIOS reports the Alt key
  if (const auto letter = AltLetterScan(c)) return ExtendedKey(*letter);
  if (c >= '1' && c <= '9') return ExtendedKey(static_cast<uint8_t>(120 + (c - '1')));
  if (c == '0') return ExtendedKey(129);
  if (c == '-') return ExtendedKey(130);
  if (c == '=') return ExtendedKey(131);
  // Alt with punctuation: the enhanced BIOS codes 26, 27 and 51 to 53 would read as Esc and as
  // report keys where screens compare only the last character.
  return ExtendedKey(kScanOther);
}

// A character key with xterm modifier bits (CSI u, and CSI 27 ; m ; c ~ of modifyOtherKeys).
std::optional<Key> ModifiedCharacter(int code, unsigned bits) {
  if (code <= 0 || code > 0x10FFFF) return ExtendedKey(kScanOther);
  const auto c = static_cast<char32_t>(code);
  if ((bits & (kAlt | kMeta)) != 0) return AltKey(c);
  if (c == '\t' && (bits & kCtrl) != 0) return ExtendedKey(kScanCtrlTab);
  if (c == '\t' && (bits & kShift) != 0) return ExtendedKey(kScanShiftTab);
  if ((bits & kCtrl) != 0 && AltLetterScan(c)) return Char(static_cast<uint8_t>(c & 0x1F));
  if ((bits & kShift) != 0 && c >= 'a' && c <= 'z')
    return Char(static_cast<uint8_t>(c - 'a' + 'A'));
  return CharacterKey(c);
}

bool IsParameter(char32_t c) {
  return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediate(char32_t c) {
  return c >= 0x20 && c <= 0x2F;
}
bool IsFinal(char32_t c) {
  return c >= 0x40 && c <= 0x7E;
}
bool IsPrivateMarker(char32_t c) {
  return c == '<' || c == '=' || c == '>' || c == '?';
}

// The keypad in application mode: SS3 j to y are * + , - . / 0 to 9, SS3 X is =, SS3 M is
// Enter. These are the keypad's own characters with Num Lock, whatever a terminal description
// calls them (vt100 names SS3 t to y kf5 to kf10, xterm names SS3 w ka1).
std::optional<char> KeypadCharacter(char32_t final) {
  if (final >= 'j' && final <= 'y') return "*+,-./0123456789"[final - 'j'];
  if (final == 'X') return '=';
  if (final == 'M') return '\r';
  if (final == 'I') return '\t';
  return std::nullopt;
}

enum class Framing { Incomplete, Complete, Broken };

struct Framed {
  bool alt = false;          // ESC ESC ...: rxvt and PuTTY send Alt this way
  char32_t introducer = 0;   // '[', 'O' or the character after ESC
  std::u32string_view body;  // after the introducer
};

Framed Split(std::u32string_view s) {
  Framed framed;
  std::size_t at = 1;
  if (s.size() > 2 && s[1] == kEsc && (s[2] == '[' || s[2] == 'O')) {
    framed.alt = true;
    at = 2;
  }
  if (at < s.size()) framed.introducer = s[at];
  if (at + 1 <= s.size()) framed.body = s.substr(at + 1);
  return framed;
}

bool IsX10Mouse(const Framed& framed) {
  return framed.introducer == '[' && !framed.body.empty() && framed.body[0] == 'M';
}

// Where a CSI or SS3 body stands once its last character arrived: parameters go on, a final
// byte ends it, anything else breaks it.
Framing FrameBody(char32_t introducer, std::u32string_view body) {
  const char32_t last = body.back();
  if (last == kEsc || last < 0x20 || last >= 0x7F) return Framing::Broken;
  if (IsParameter(last)) return Framing::Incomplete;
  if (introducer == 'O') return IsFinal(last) ? Framing::Complete : Framing::Broken;
  // rxvt ends modified keys with $ (Shift), which ECMA-48 counts as an intermediate byte; a
  // private marker shows a terminal's report, which keeps the ECMA-48 reading.
  if (last == '$' && !IsPrivateMarker(body[0])) return Framing::Complete;
  if (IsIntermediate(last)) return Framing::Incomplete;
  return Framing::Complete;
}

// The CSI bodies that are no ECMA-48 sequence: the Linux console's F1 to F5 (ESC [ [ A to E)
// and the X10 mouse (CSI M and three raw characters: button, column, row, whatever they are).
std::optional<Framing> FrameOddCsi(std::u32string_view body) {
  if (body[0] == '[') {
    if (body.size() == 1) return Framing::Incomplete;
    return IsFinal(body.back()) ? Framing::Complete : Framing::Broken;
  }
  if (body[0] == 'M') return body.size() < 4 ? Framing::Incomplete : Framing::Complete;
  return std::nullopt;
}

// Where the sequence stands once its last character arrived. Every earlier character was a
// valid continuation, so only the last one needs judging.
Framing Frame(std::u32string_view s) {
  if (s.size() < 2) return Framing::Incomplete;
  if (s[1] == kEsc) {
    if (s.size() == 2) return Framing::Incomplete;
    if (s[2] != '[' && s[2] != 'O') return Framing::Broken;  // Alt+Esc, then a new key
  }
  const Framed framed = Split(s);
  if (framed.introducer != '[' && framed.introducer != 'O') return Framing::Complete;
  if (framed.body.empty()) return Framing::Incomplete;
  if (framed.introducer == '[') {
    if (const std::optional<Framing> odd = FrameOddCsi(framed.body)) return *odd;
  }
  return FrameBody(framed.introducer, framed.body);
}

// The numbers of a parameter string "1;5" (sub-parameters after ':' are dropped; an empty one
// is 0, read by each key as its default).
std::vector<int> Numbers(std::u32string_view parameters) {
  std::vector<int> numbers(1, 0);
  bool in_sub = false;
  for (const char32_t c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
      in_sub = false;
    } else if (c == ':') {
      in_sub = true;
    } else if (c >= '0' && c <= '9' && !in_sub) {
      int& n = numbers.back();
      n = n > 100000 ? n : n * 10 + static_cast<int>(c - '0');
    }
  }
  return numbers;
}

// Cursor and editing keys sent as a letter: CSI 1 ; m A, SS3 A, and the older CSI m A. E is
// xterm's "begin" (keypad 5 without Num Lock), G the same on the Linux console.
std::optional<Named> LetterKey(char32_t final) {
  constexpr std::pair<char32_t, Named> kLetters[] = {
      {'A', kUp},     {'B', kDown},   {'C', kRight}, {'D', kLeft}, {'H', kHome}, {'F', kEnd},
      {'E', kCenter}, {'G', kCenter}, {'P', kF1},    {'Q', kF2},   {'R', kF3},   {'S', kF4}};
  for (const auto& [letter, key] : kLetters) {
    if (letter == final) return key;
  }
  return std::nullopt;
}

// The keys sent as CSI n ~, by the VT220's numbers: 1 Find (where the PC has Home), 4 Select
// (End); 7 and 8 are rxvt's Home and End. 25 to 34 are F13 to F20, which the Linux console and
// rxvt send for Shift+F3 to Shift+F10.
struct Numbered {
  int number;
  Named key;
  unsigned bits;
};
std::optional<Numbered> NumberedKey(int number) {
  // clang-format off
  constexpr Numbered kNumbered[] = {
      {1, kHome, 0}, {2, kInsert, 0}, {3, kDelete, 0}, {4, kEnd, 0}, {5, kPgUp, 0},
      {6, kPgDn, 0}, {7, kHome, 0}, {8, kEnd, 0},
      {11, kF1, 0}, {12, kF2, 0}, {13, kF3, 0}, {14, kF4, 0}, {15, kF5, 0},
      {17, kF6, 0}, {18, kF7, 0}, {19, kF8, 0}, {20, kF9, 0}, {21, kF10, 0},
      {23, kF11, 0}, {24, kF12, 0},
      {25, kF3, kShift}, {26, kF4, kShift}, {28, kF5, kShift}, {29, kF6, kShift},
      {31, kF7, kShift}, {32, kF8, kShift}, {33, kF9, kShift}, {34, kF10, kShift}};
  // clang-format on
  for (const Numbered& numbered : kNumbered) {
    if (numbered.number == number) return numbered;
  }
  return std::nullopt;
}

// The keys that end in ~, or in rxvt's ^, $ or @, which carry the modifier in the final byte:
// ^ Ctrl, $ Shift, @ Ctrl+Shift. Nothing for the bracketed paste's markers.
std::optional<Key> DecodeNumbered(char32_t final, const std::vector<int>& n, unsigned alt_bits) {
  unsigned bits = (n.size() > 1 ? ModifierBits(n[1]) : 0) | alt_bits;
  if (final == '^') bits |= kCtrl;
  if (final == '$') bits |= kShift;
  if (final == '@') bits |= kCtrl | kShift;
  if (n[0] == 200 || n[0] == 201) return std::nullopt;  // bracketed paste start and end
  if (n[0] == 27 && n.size() == 3) {                    // xterm modifyOtherKeys
    return ModifiedCharacter(n[2], ModifierBits(n[1]) | alt_bits);
  }
  if (const auto numbered = NumberedKey(n[0])) {
    return NamedKey(numbered->key, numbered->bits | bits);
  }
  return ExtendedKey(kScanOther);
}

// The finals that mean one thing whatever their parameters: true, with the key in `key` (none
// for a report that is no key); false for the others.
bool DecodeOwnFinal(char32_t final, const std::vector<int>& n, bool plain, unsigned alt_bits,
                    std::optional<Key>& key) {
  constexpr Named kArrows[] = {kUp, kDown, kRight, kLeft};
  switch (final) {
    case 'M':
    case 'm':
      key.reset();  // urxvt's mouse report, CSI b ; x ; y M
      return true;
    case 'I':
    case 'O':
      if (plain) {
        key.reset();  // focus in, focus out
      } else {
        key = ExtendedKey(kScanOther);
      }
      return true;
    case 'Z':
      key = ExtendedKey(kScanShiftTab);  // the PC has no other back tab
      return true;
    case 'u':
      key = ModifiedCharacter(n[0], (n.size() > 1 ? ModifierBits(n[1]) : 0) | alt_bits);
      return true;
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt: Shift+arrows
      key = NamedKey(kArrows[final - 'a'], kShift | alt_bits);
      return true;
    default:
      return false;
  }
}

// A complete CSI sequence; nothing for reports that are no key (mouse, focus, paste markers).
std::optional<Key> DecodeCsi(std::u32string_view body, unsigned alt_bits) {
  if (body[0] == '[') {  // Linux console F1 to F5
    const char32_t letter = body[1];
    if (letter >= 'A' && letter <= 'E') {
      return NamedKey(FunctionKey(1 + static_cast<int>(letter - 'A')), alt_bits);
    }
    return ExtendedKey(kScanOther);
  }
  if (body[0] == 'M' && body.size() == 4) return std::nullopt;  // X10 mouse
  // SGR mouse (CSI < ... M), and the replies to queries that Vantrel never makes.
  if (IsPrivateMarker(body[0])) return std::nullopt;
  const char32_t final = body.back();
  std::size_t end = body.size() - 1;
  while (end > 0 && IsIntermediate(body[end - 1])) --end;
  const bool intermediates = end != body.size() - 1;
  const std::u32string_view parameters = body.substr(0, end);
  const std::vector<int> n = Numbers(parameters);

  if (std::optional<Key> key; DecodeOwnFinal(final, n, parameters.empty(), alt_bits, key)) {
    return key;
  }
  if (intermediates && final != '$') return ExtendedKey(kScanOther);
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    return DecodeNumbered(final, n, alt_bits);
  }
  if (const auto key = LetterKey(final)) {
    // CSI 1 ; m X, and the older CSI m X with the modifier alone.
    const int modifier = n.size() > 1 ? n[1] : n[0];
    return NamedKey(*key, ModifierBits(modifier) | alt_bits);
  }
  return ExtendedKey(kScanOther);
}

std::optional<Key> DecodeSs3(std::u32string_view body, unsigned alt_bits) {
  const char32_t final = body.back();
  if (const auto character = KeypadCharacter(final)) return Char(static_cast<uint8_t>(*character));
  const std::vector<int> n = Numbers(body.substr(0, body.size() - 1));
  const unsigned bits = ModifierBits(n.back()) | alt_bits;  // SS3 5 A, SS3 1 ; 5 A
  if (final >= 'a' && final <= 'd') {                       // rxvt: Ctrl+arrows
    constexpr Named kArrows[] = {kUp, kDown, kRight, kLeft};
    return NamedKey(kArrows[final - 'a'], kCtrl | bits);
  }
  if (const auto key = LetterKey(final); key && final != 'G') return NamedKey(*key, bits);
  return ExtendedKey(kScanOther);
}

bool IsKeypadSs3(const Framed& framed) {
  return framed.introducer == 'O' && framed.body.size() == 1 && KeypadCharacter(framed.body[0]);
}

// The same key with Alt held, for a described key string sent after an extra ESC.
Key WithAlt(Key key) {
  if (!key.extended) return AltKey(key.code);
  for (const ScanCodes& codes : kScanCodes) {
    if (codes.plain == key.code) return ExtendedKey(codes.alt);
  }
  return key;
}

}  // namespace

std::chrono::milliseconds EscapeDelay(const char* setting) {
  if (setting == nullptr) return kDefaultEscapeDelay;
  const char* end = setting + std::strlen(setting);
  int milliseconds = 0;
  const auto [stop, error] = std::from_chars(setting, end, milliseconds);
  if (error != std::errc() || stop != end || stop == setting || milliseconds < 0) {
    return kDefaultEscapeDelay;
  }
  return std::chrono::milliseconds(milliseconds);
}

std::span<const DescribedKey> DescribedKeys() {
  // Not taken: kf13 onwards, numbered differently by family (xterm's kf13 is Shift+F1, the Linux
  // console's and rxvt's Shift+F3), and the keypad's ka1, kb2, kc3 ..., which xterm and vt100
  // give as application strings (SS3 w, SS3 u) that are digits with Num Lock. The built-in
  // rules read all of these.
  // clang-format off
  using namespace keys;
  static constexpr DescribedKey kKeys[] = {
      {"kcuu1", ExtendedKey(kScanUp)},     {"kcud1", ExtendedKey(kScanDown)},
      {"kcub1", ExtendedKey(kScanLeft)},   {"kcuf1", ExtendedKey(kScanRight)},
      {"khome", ExtendedKey(kScanHome)},   {"kend", ExtendedKey(kScanEnd)},
      {"kpp", ExtendedKey(kScanPgUp)},     {"knp", ExtendedKey(kScanPgDn)},
      {"kich1", ExtendedKey(kScanInsert)}, {"kdch1", ExtendedKey(kScanDelete)},
      {"kfnd", ExtendedKey(kScanHome)},    {"kslt", ExtendedKey(kScanEnd)},
      {"kcbt", ExtendedKey(kScanShiftTab)}, {"kent", CharKey(kEnter)},
      {"kf1", ExtendedKey(kScanF1)},       {"kf2", ExtendedKey(kScanF1 + 1)},
      {"kf3", ExtendedKey(kScanF1 + 2)},   {"kf4", ExtendedKey(kScanF1 + 3)},
      {"kf5", ExtendedKey(kScanF1 + 4)},   {"kf6", ExtendedKey(kScanF1 + 5)},
      {"kf7", ExtendedKey(kScanF1 + 6)},   {"kf8", ExtendedKey(kScanF1 + 7)},
      {"kf9", ExtendedKey(kScanF1 + 8)},   {"kf10", ExtendedKey(kScanF10)},
      {"kf11", ExtendedKey(kScanF11)},     {"kf12", ExtendedKey(kScanF12)},
  };
  // clang-format on
  return kKeys;
}

void KeyDecoder::AddSequence(std::string_view sequence, Key key) {
  if (sequence.empty()) return;
  std::u32string text;
  for (const char byte : sequence) text += static_cast<char32_t>(static_cast<unsigned char>(byte));
  if (text[0] == kCsi8) text.replace(0, 1, U"\x1b[");
  if (text[0] == kSs38) text.replace(0, 1, U"\x1bO");
  if (text[0] != kEsc || text.size() < 2) return;
  described_[text] = key;
}

void KeyDecoder::Feed(std::u32string_view characters) {
  for (const char32_t c : characters) Feed(c);
}

void KeyDecoder::Feed(char32_t c) {
  if (sequence_.empty()) {
    if (c == kEsc) {
      sequence_ = U"\x1b";
    } else if (c == kCsi8) {
      sequence_ = U"\x1b[";
    } else if (c == kSs38) {
      sequence_ = U"\x1bO";
    } else {
      Push(CharacterKey(c));
    }
    return;
  }
  if (sequence_.size() >= kLongestKept && (IsParameter(c) || IsIntermediate(c))) {
    overlong_ = true;
    return;
  }
  sequence_ += c;
  Advance();
}

void KeyDecoder::Advance() {
  switch (Frame(sequence_)) {
    case Framing::Incomplete:
      return;
    case Framing::Broken: {
      const char32_t last = sequence_.back();
      sequence_.pop_back();
      if (sequence_ == U"\x1b\x1b") {
        // No sequence after ESC ESC: the first was Esc, and the second begins anew (ESC x is
        // still Alt+x).
        Push(Char(27));
        sequence_ = U"\x1b";
      } else {
        // The character cannot continue the sequence: what came before is taken as if cut
        // short, and the character begins anew (a typed Enter, or the ESC of the next sequence).
        CutShort();
      }
      Feed(last);
      return;
    }
    case Framing::Complete:
      break;
  }
  const std::u32string s = std::move(sequence_);
  sequence_.clear();
  const bool overlong = overlong_;
  overlong_ = false;
  const Framed framed = Split(s);
  if (overlong) {
    if (!IsPrivateMarker(framed.body.empty() ? 0 : framed.body[0])) Push(ExtendedKey(kScanOther));
    return;
  }
  if (!IsKeypadSs3(framed)) {
    if (const auto described = described_.find(s); described != described_.end()) {
      return Push(described->second);
    }
    if (framed.alt) {
      if (const auto described = described_.find(s.substr(1)); described != described_.end()) {
        return Push(WithAlt(described->second));
      }
    }
  }
  const unsigned alt_bits = framed.alt ? unsigned{kAlt} : 0u;
  if (framed.introducer == '[') return Push(DecodeCsi(framed.body, alt_bits));
  if (framed.introducer == 'O') return Push(DecodeSs3(framed.body, alt_bits));
  Push(AltKey(framed.introducer));
}

std::chrono::milliseconds KeyDecoder::Patience(std::chrono::milliseconds escape_delay) const {
  const std::size_t at = sequence_.size() > 1 && sequence_[1] == kEsc ? 2 : 1;
  const bool introduced = sequence_.size() > at && (sequence_[at] == '[' || sequence_[at] == 'O');
  return introduced ? escape_delay + kSequenceGrace : escape_delay;
}

void KeyDecoder::Timeout() {
  if (!sequence_.empty()) CutShort();
}

void KeyDecoder::CutShort() {
  const std::u32string s = std::move(sequence_);
  sequence_.clear();
  overlong_ = false;
  if (s == U"\x1b") return Push(Char(27));
  if (s == U"\x1b\x1b") {
    // Esc pressed twice, quicker than the delay; Alt+Esc, which sends the same, is given up.
    Push(Char(27));
    return Push(Char(27));
  }
  if (s == U"\x1bO") return Push(AltKey('O'));  // Alt+Shift+O sends ESC O
  // A mouse report or a terminal's reply cut short is still no key.
  const Framed framed = Split(s);
  if (IsX10Mouse(framed)) return;
  if (framed.introducer == '[' && !framed.body.empty() && IsPrivateMarker(framed.body[0])) return;
  Push(ExtendedKey(kScanOther));
}

void KeyDecoder::Push(std::optional<Key> key) {
  if (key) keys_.push_back(*key);
}

std::optional<Key> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace vantrel::terminal
