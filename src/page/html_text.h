#pragma once
// Texts made safe to stand in HTML and SVG, as element content or as a quoted attribute value.
#include <string>
#include <string_view>

namespace vantrel {

// &, <, >, " and ' as character references; everything else, UTF-8 included, as it stands.
std::string EscapeHtml(std::string_view text);

}  // namespace vantrel
