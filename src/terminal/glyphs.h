#pragma once
// Code page 437 glyphs as Unicode, for drawing the cell screen on a UTF-8 terminal and for
// reading typed non-ASCII characters back as code page 437 bytes.
#include <cstdint>
#include <optional>

namespace vantrel::terminal {

// The glyph a PC text screen shows for the byte; 0 shows as a blank.
char32_t Cp437Glyph(uint8_t byte);
// The byte 128 to 255 whose glyph is the character, if any: a typed "é" arrives as 130. Bytes
// below 128 are not answered: those glyphs are control codes when typed.
std::optional<uint8_t> Cp437ByteOf(char32_t character);

}  // namespace vantrel::terminal
