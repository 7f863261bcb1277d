#pragma once
// UTF-8 texts as every part of the program reads them: one character at a time, whole or
// refused, counted in characters or in the columns a terminal gives them.
#include <cstddef>
#include <optional>
#include <string_view>

namespace vantrel {

// The first character of a UTF-8 text and how many bytes it takes; none when the text does not
// begin with a valid character (a stray or missing continuation byte, an overlong form, a
// surrogate or a value above U+10FFFF).
struct Utf8Character {
  char32_t character = 0;
  std::size_t length = 0;
};
std::optional<Utf8Character> DecodeUtf8(std::string_view text);

// Every byte belongs to a valid character.
bool IsValidUtf8(std::string_view text);

// A character a terminal acts on rather than shows: C0 and C1 controls and DEL.
bool IsControlCharacter(char32_t character);

// The characters of a text, a byte that does not begin a valid character counting as one.
std::size_t Utf8Characters(std::string_view text);

// The first `characters` characters of a UTF-8 text (all of a shorter one), a byte that does
// not begin a valid character counting as one.
std::string_view Utf8Prefix(std::string_view text, std::size_t characters);

// The columns a terminal gives a character: 2 for East Asian wide ones, 0 for combining marks and
// format characters, 1 for the others.
int CharacterColumns(char32_t character);

// The columns of a text on a terminal, a byte that does not begin a valid character taking one.
std::size_t TextColumns(std::string_view text);

}  // namespace vantrel
