#pragma once
// Keys as a PC keyboard gives them: one character, or a zero character and a scan code. Every
// screen and the form speak of keys by these codes, whatever device delivers them.
#include <cstdint>

namespace vantrel {

struct Key {
  uint8_t code = 0;       // the character, or the scan code of an extended key
  bool extended = false;  // true: the key text is a zero character followed by the scan code
  bool operator==(const Key&) const = default;
  // The code of the key text's last character, as the menus and the viewer compare keys.
  uint8_t LastCharacter() const { return code; }
};

// Character codes and scan codes the program uses.
namespace keys {
inline constexpr uint8_t kCtrlU = 21;
inline constexpr uint8_t kCtrlY = 25;
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEsc = 27;
inline constexpr uint8_t kSpace = 32;
inline constexpr uint8_t kScanF1 = 59;
inline constexpr uint8_t kScanF2 = 60;
inline constexpr uint8_t kScanF10 = 68;
inline constexpr uint8_t kScanHome = 71;
inline constexpr uint8_t kScanUp = 72;
inline constexpr uint8_t kScanPgUp = 73;
inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanEnd = 79;
inline constexpr uint8_t kScanDown = 80;
inline constexpr uint8_t kScanPgDn = 81;
inline constexpr uint8_t kScanInsert = 82;
inline constexpr uint8_t kScanDelete = 83;
inline constexpr uint8_t kScanF11 = 133;
inline constexpr uint8_t kScanF12 = 134;
}  // namespace keys

inline constexpr Key CharKey(char c) {
  return Key{static_cast<uint8_t>(c), false};
}
inline constexpr Key ExtendedKey(uint8_t scan) {
  return Key{scan, true};
}

}  // namespace vantrel
