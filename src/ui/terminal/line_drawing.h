#pragma once
// The terminal's own line-drawing set (the VT100 alternate character set that curses calls ACS)
// for the frame and shade glyphs of code page 437: where the locale cannot encode a glyph, the
// nearest line-drawing character keeps windows visible. Double lines become single ones, which
// is all the set has.

namespace vantrel::terminal {

// The ACS character ('l' the upper left corner, 'q' a horizontal line, ...) for the glyph, or 0
// when it is no line, corner, shade or block.
char LineDrawingFor(char32_t glyph);

}  // namespace vantrel::terminal
