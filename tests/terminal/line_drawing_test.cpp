// The line-drawing stand-ins for glyphs a locale cannot encode. The expected letters are the
// VT100 alternate character set's: j k l m the corners (lower right, upper right, upper left,
// lower left), n the cross, q the horizontal and x the vertical line, t u v w the tees (right,
// left, up, down), a the checker board and 0 the solid block.
#include "terminal/line_drawing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text/code_page.h"

namespace vantrel::terminal {
namespace {

struct GlyphCase {
  uint8_t byte;  // code page 437
  char acs;
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
  *os << "byte " << static_cast<int>(c.byte);
}

class LineDrawing : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(LineDrawing, HasTheGlyphsShape) {
  EXPECT_EQ(LineDrawingFor(Cp437Glyph(GetParam().byte)), GetParam().acs)
      << "code page 437 byte " << static_cast<int>(GetParam().byte);
}

// The double frame every window draws (201 205 187 / 186 / 200 205 188), the tees and a line of
// a single-line separator (199 196 182), single and mixed corners, tees and crosses, the shades
// and blocks, and glyphs that are no lines at all.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, LineDrawing,
    ::testing::Values(GlyphCase{201, 'l'}, GlyphCase{205, 'q'}, GlyphCase{187, 'k'},
                      GlyphCase{186, 'x'}, GlyphCase{200, 'm'}, GlyphCase{188, 'j'},
                      GlyphCase{199, 't'}, GlyphCase{196, 'q'}, GlyphCase{182, 'u'},
                      GlyphCase{218, 'l'}, GlyphCase{217, 'j'}, GlyphCase{213, 'l'},
                      GlyphCase{203, 'w'}, GlyphCase{202, 'v'}, GlyphCase{206, 'n'},
                      GlyphCase{197, 'n'}, GlyphCase{176, 'a'}, GlyphCase{178, 'a'},
                      GlyphCase{219, '0'}, GlyphCase{223, '0'}, GlyphCase{'A', 0},
                      GlyphCase{130, 0}, GlyphCase{254, 0}, GlyphCase{0, 0}),
    [](const auto& param_info) { return "Byte" + std::to_string(param_info.param.byte); });

// Code page 437 keeps every shade, line and block in 176 to 223: each has a stand-in, and no
// other byte has one.
TEST(LineDrawingRange, CoversExactlyTheBoxDrawingBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool box_drawing = byte >= 176 && byte <= 223;
    EXPECT_EQ(LineDrawingFor(Cp437Glyph(static_cast<uint8_t>(byte))) != 0, box_drawing)
        << "code page 437 byte " << byte;
  }
}

}  // namespace
}  // namespace vantrel::terminal
