#include "terminal/line_drawing.h"

#include <string_view>

namespace vantrel::terminal {

namespace {

struct Shape {
  char acs;
  std::u32string_view glyphs;  // single, double and mixed lines of the same shape
};

constexpr Shape kShapes[] = {
    {'q', U"─═"},     // horizontal line
    {'x', U"│║"},     // vertical line
    {'l', U"┌╔╒╓"},   // upper left corner
    {'k', U"┐╗╕╖"},   // upper right corner
    {'m', U"└╚╘╙"},   // lower left corner
    {'j', U"┘╝╛╜"},   // lower right corner
    {'t', U"├╠╞╟"},   // tee pointing right
    {'u', U"┤╣╡╢"},   // tee pointing left
    {'w', U"┬╦╤╥"},   // tee pointing down
    {'v', U"┴╩╧╨"},   // tee pointing up
    {'n', U"┼╬╪╫"},   // cross
    {'a', U"░▒▓"},    // shades: the checker board
    {'0', U"█▄▌▐▀"},  // blocks: the solid block
};

}  // namespace

char LineDrawingFor(char32_t glyph) {
  for (const Shape& shape : kShapes) {
    if (shape.glyphs.find(glyph) != std::u32string_view::npos) return shape.acs;
  }
  return 0;
}

}  // namespace vantrel::terminal
