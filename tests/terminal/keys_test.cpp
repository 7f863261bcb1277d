// What the terminal front end makes of curses' input and how it draws code page 437.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include "platform/code_page.h"
#include "terminal/curses_api.h"
#include "terminal/keys.h"

namespace vantrel::terminal {
namespace {

// One row of the table: the name becomes the end of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct KeyCase {
  const char* name;
  bool functionKey;
  // A character code when functionKey is false, a KEY_ code when it is true. The flag is needed
  // because a number above 255 can be either.
  unsigned value;
  // Empty when the input must give no key, as for NUL or a resize.
  std::optional<Key> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase; without it a failure would show the row's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class DecodedKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DecodedKey, IsThePcKey) {
  const KeyCase& c = GetParam();
  // An empty optional equals only another empty one, so a row without a key also fails if some key
  // comes back.
  EXPECT_EQ(DecodeKey(c.functionKey, c.value), c.expected);
}

// Several inputs share one key: 10 and 13 both give '\r', 8 and 127 both give '\b'. The extended
// codes run from 59 for F1 to 68 for F10, then jump to 133 for F11, so both sides of the gap have
// a row.
INSTANTIATE_TEST_SUITE_P(
    Keys, DecodedKey,
    ::testing::Values(
        KeyCase{"Digit", false, '7', CharKey('7')}, KeyCase{"Letter", false, 'e', CharKey('e')},
        KeyCase{"CarriageReturn", false, '\r', CharKey('\r')},
        KeyCase{"LineFeedIsEnter", false, '\n', CharKey('\r')},
        KeyCase{"DeleteByteIsBackspace", false, 127, CharKey('\b')},
        KeyCase{"CtrlHIsBackspace", false, 8, CharKey('\b')},
        KeyCase{"Tab", false, '\t', CharKey('\t')}, KeyCase{"Esc", false, 27, CharKey('\x1b')},
        KeyCase{"CtrlU", false, 21, CharKey('\x15')}, KeyCase{"CtrlY", false, 25, CharKey('\x19')},
        KeyCase{"NulHasNoKey", false, 0, std::nullopt},
        KeyCase{"AccentedLetterAsCp437", false, U'\u00e9', Key{130, false}},
        KeyCase{"CharacterOutsideCp437", false, U'\u20ac', std::nullopt},
        KeyCase{"Up", true, KEY_UP, ExtendedKey(72)},
        KeyCase{"Down", true, KEY_DOWN, ExtendedKey(80)},
        KeyCase{"Left", true, KEY_LEFT, ExtendedKey(75)},
        KeyCase{"Right", true, KEY_RIGHT, ExtendedKey(77)},
        KeyCase{"Home", true, KEY_HOME, ExtendedKey(71)},
        KeyCase{"End", true, KEY_END, ExtendedKey(79)},
        KeyCase{"PgUp", true, KEY_PPAGE, ExtendedKey(73)},
        KeyCase{"PgDn", true, KEY_NPAGE, ExtendedKey(81)},
        KeyCase{"Insert", true, KEY_IC, ExtendedKey(82)},
        KeyCase{"Delete", true, KEY_DC, ExtendedKey(83)},
        KeyCase{"KeypadEnter", true, KEY_ENTER, CharKey('\r')},
        KeyCase{"CursesBackspace", true, KEY_BACKSPACE, CharKey('\b')},
        KeyCase{"F1", true, static_cast<unsigned>(KEY_F(1)), ExtendedKey(59)},
        KeyCase{"F10", true, static_cast<unsigned>(KEY_F(10)), ExtendedKey(68)},
        KeyCase{"F11", true, static_cast<unsigned>(KEY_F(11)), ExtendedKey(133)},
        KeyCase{"F12", true, static_cast<unsigned>(KEY_F(12)), ExtendedKey(134)},
        KeyCase{"ResizeIsNoKey", true, KEY_RESIZE, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::terminal
