// Code page 437: its glyphs in Unicode, and texts read as the bytes a keyboard types for them.
#include "text/code_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace vantrel {
namespace {

TEST(Cp437Glyphs, FramesAndLettersAreTheirUnicodeCharacters) {
  EXPECT_EQ(Cp437Glyph('A'), U'A');
  EXPECT_EQ(Cp437Glyph(0), U' ');
  EXPECT_EQ(Cp437Glyph(201), U'\u2554');  // ╔
  EXPECT_EQ(Cp437Glyph(205), U'\u2550');  // ═
  EXPECT_EQ(Cp437Glyph(187), U'\u2557');  // ╗
  EXPECT_EQ(Cp437Glyph(186), U'\u2551');  // ║
  EXPECT_EQ(Cp437Glyph(200), U'\u255A');  // ╚
  EXPECT_EQ(Cp437Glyph(188), U'\u255D');  // ╝
  EXPECT_EQ(Cp437Glyph(130), U'\u00E9');  // é
  EXPECT_EQ(Cp437Glyph(219), U'\u2588');  // █
  EXPECT_EQ(Cp437Glyph(255), U'\u00A0');  // no-break space
}

TEST(Cp437Glyphs, TheUpperHalfReadsBackByteForByte) {
  std::set<char32_t> seen;
  for (int byte = 128; byte <= 255; ++byte) {
    const char32_t glyph = Cp437Glyph(static_cast<uint8_t>(byte));
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte << " shares its glyph";
    EXPECT_EQ(Cp437ByteOf(glyph), std::optional<uint8_t>(static_cast<uint8_t>(byte))) << byte;
  }
  EXPECT_EQ(Cp437ByteOf(U'A'), std::nullopt);
}

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::optional<std::string> bytes;
};

TEST(Cp437FromUtf8, IsOneByteACharacterOrNothing) {
  const Utf8Case cases[] = {
      {"ascii", "100000.50", "100000.50"},
      {"empty", "", ""},
      // é, ü and the pound sign are 130, 129 and 156 on a PC: two bytes of UTF-8 each.
      {"accented letters", "caf\xC3\xA9 \xC3\xBC", "caf\x82 \x81"},
      {"pound sign",
       "\xC2\xA3"
       "5",
       "\x9C"
       "5"},
      // Box drawing comes in three bytes: ═ is 205.
      {"three bytes", "\xE2\x95\x90", "\xCD"},
      {"not in the code page", "\xE2\x82\xAC", std::nullopt},  // the euro sign
      {"four bytes", "\xF0\x9F\x98\x80", std::nullopt},        // an emoji
      {"a lone continuation byte", "\x80", std::nullopt},
      {"a cut character", "\xC3", std::nullopt},
      {"an overlong form", "\xC1\x81", std::nullopt},
      {"a Latin-1 byte", "caf\xE9", std::nullopt},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(Cp437FromUtf8(c.utf8), c.bytes) << c.name;
}

}  // namespace
}  // namespace vantrel
