// UTF-8 texts read whole or refused, and counted in characters and terminal columns.
#include "unicode/utf8.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

#include "support/named_case.h"

namespace vantrel {
namespace {

using testing::PrintTo;

// An empty expected means that the text must be refused. The text may run on past its first
// character: "ab" has to give 'a' with length 1, the length being counted in bytes.
struct DecodeCase {
  std::string name;
  std::string text;
  std::optional<Utf8Character> expected;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ReadsTheFirstCharacterOrRefusesIt) {
  const std::optional<Utf8Character> read = DecodeUtf8(GetParam().text);
  // Stops the test when only one side holds a character, so inside the if below expected can be
  // dereferenced as well as read.
  ASSERT_EQ(read.has_value(), GetParam().expected.has_value());
  if (read) {
    EXPECT_EQ(read->character, GetParam().expected->character);
    EXPECT_EQ(read->length, GetParam().expected->length);
  }
}

// The three-byte case works out as 0x4 << 12 | 0x3D << 6 | 0x0F = 0x4F4F. Among the refusals, C0
// AF and E0 80 AF would both spell 0x2F in more bytes than it needs, ED A0 80 would give the
// surrogate 0xD800, and F4 90 80 80 would give 0x110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Decode,
    ::testing::Values(DecodeCase{"Ascii", "ab", Utf8Character{'a', 1}},
                      DecodeCase{"TwoBytes", "\xc3\xa9x", Utf8Character{0xE9, 2}},
                      DecodeCase{"ThreeBytes", "\xe4\xbd\x8f", Utf8Character{0x4F4F, 3}},
                      DecodeCase{"FourBytes", "\xf0\x9f\x98\x80", Utf8Character{0x1F600, 4}},
                      DecodeCase{"Empty", "", std::nullopt},
                      DecodeCase{"StrayContinuation", "\x80", std::nullopt},
                      DecodeCase{"OverlongSlash", "\xc0\xaf", std::nullopt},
                      DecodeCase{"OverlongThreeBytes", "\xe0\x80\xaf", std::nullopt},
                      DecodeCase{"Surrogate", "\xed\xa0\x80", std::nullopt},
                      DecodeCase{"AboveTheLast", "\xf4\x90\x80\x80", std::nullopt},
                      DecodeCase{"Truncated", "\xe4\xbd", std::nullopt},
                      DecodeCase{"MissingContinuation", "\xc3x", std::nullopt}),
    testing::CaseName());

TEST(Utf8, ATextIsValidOnlyWhenEveryByteBelongsToACharacter) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("Zins \xe4\xbd\x8f\xe5\xae\x85 \xf0\x9f\x98\x80"));
  // The byte 0xFF occurs nowhere in UTF-8, so a good start does not save the text.
  EXPECT_FALSE(IsValidUtf8("ok\xff"));
  EXPECT_FALSE(IsValidUtf8("\xe4\xbd"));
}

TEST(Utf8, ControlsAreC0C1AndDelete) {
  for (const char32_t control : {U'\0', U'\t', U'\x1b', U'\x7f', U'\x80', U'\x9b', U'\x9f'}) {
    EXPECT_TRUE(IsControlCharacter(control)) << static_cast<unsigned>(control);
  }
  // Space, '~' and 0xA0 border directly on the control ranges, so a limit off by one shows up
  // here.
  for (const char32_t shown : {U' ', U'~', U'\xa0', U'\xe9', U'\x4f4f'}) {
    EXPECT_FALSE(IsControlCharacter(shown)) << static_cast<unsigned>(shown);
  }
}

TEST(Utf8, CountsAndPrefixesTakeAStrayByteAsOneCharacter) {
  EXPECT_EQ(Utf8Characters("a\xc3\xa9\xe4\xbd\x8f"), 3u);
  // The literal is split because 'b' is a hex digit and would otherwise be taken into the \xff
  // escape.
  EXPECT_EQ(Utf8Characters("a\xff"
                           "b"),
            3u);
  // The limit counts characters, not bytes: two characters here are three bytes.
  EXPECT_EQ(Utf8Prefix("a\xc3\xa9\xe4\xbd\x8f", 2), "a\xc3\xa9");
  EXPECT_EQ(Utf8Prefix("a\xffz", 2), "a\xff");
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

struct ColumnsCase {
  std::string name;
  char32_t character;
  int columns;
};

class Columns : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(Columns, AreAsATerminalShowsThem) {
  EXPECT_EQ(CharacterColumns(GetParam().character), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, Columns,
    ::testing::Values(
        ColumnsCase{"LatinLetter", U'a', 1}, ColumnsCase{"AccentedLetter", U'\xe9', 1},
        ColumnsCase{"CombiningAcute", U'\x301', 0}, ColumnsCase{"ZeroWidthSpace", U'\x200b', 0},
        ColumnsCase{"HanCharacter", U'\x4f4f', 2}, ColumnsCase{"HangulSyllable", U'\xac00', 2},
        ColumnsCase{"Hiragana", U'\x3042', 2}, ColumnsCase{"FullwidthA", U'\xff21', 2},
        ColumnsCase{"HalfwidthKatakana", U'\xff71', 1},
        ColumnsCase{"IdeographicSpace", U'\x3000', 2}, ColumnsCase{"Emoji", U'\x1f600', 2},
        ColumnsCase{"Cyrillic", U'\x416', 1}, ColumnsCase{"ExtensionB", U'\x20000', 2}),
    testing::CaseName());

TEST(Utf8, TextColumnsAddTheCharactersColumns) {
  EXPECT_EQ(TextColumns("Haus"), 4u);
  // Two Han characters of two columns each, a blank and a letter: 2 + 2 + 1 + 1 = 6.
  EXPECT_EQ(TextColumns("\xe4\xbd\x8f\xe5\xae\x85 A"), 6u);
  // CC 81 is U+0301, a combining accent that adds no column to its letter.
  EXPECT_EQ(TextColumns("e\xcc\x81"), 1u);
  EXPECT_EQ(TextColumns("a\xff"), 2u);
}

// The C library's widths of its C.UTF-8 locale, for every character that shows.
TEST(Utf8, ColumnsAgreeWithTheCLibraryForEveryCharacter) {
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  int differing = 0;
  for (char32_t character = 0xA0; character <= 0x10FFFF; ++character) {
    // Surrogates are code points but not characters, so they are left out.
    if (character >= 0xD800 && character <= 0xDFFF) continue;
    const int width = wcwidth(static_cast<wchar_t>(character));
    // Characters it does not know, it calls unprintable; a terminal gives them one column.
    const int expected = width < 0 ? 1 : width;
    // The count goes up only on a mismatch, and for every one, while just the first five are
    // reported in detail.
    if (CharacterColumns(character) != expected && differing++ < 5) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(character) << ": "
                    << CharacterColumns(character) << " columns, the C library " << expected;
    }
  }
  // ADD_FAILURE does not leave the test, so the earlier locale is restored even after mismatches.
  std::setlocale(LC_CTYPE, before.c_str());
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vantrel
