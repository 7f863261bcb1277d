#pragma once
// Code page 437, the character set of the screen, the keys and the printer, and its glyphs in
// Unicode: for drawing the cell screen on a UTF-8 terminal and for reading typed characters
// back as code page 437 bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "unicode/utf8.h"

namespace vantrel {

// The glyph a PC text screen shows for the byte; 0 shows as a blank.
char32_t Cp437Glyph(uint8_t byte);
// The byte 128 to 255 whose glyph is the character, if any: a typed "é" arrives as 130. Bytes
// below 128 are not answered: those glyphs are control codes when typed.
std::optional<uint8_t> Cp437ByteOf(char32_t character);

// A UTF-8 text as the code page 437 bytes a keyboard would type for it, one a character; none
// when it is not valid UTF-8 or holds a character the code page lacks.
std::optional<std::string> Cp437FromUtf8(std::string_view text);

}  // namespace vantrel
