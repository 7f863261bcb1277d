#pragma once
// Texts made safe to stand in HTML and SVG, as element content or as a quoted attribute value.
#include <string>
#include <string_view>

namespace vantrel {

// &, <, >, " and ' as character references; everything else, UTF-8 included, as it stands.
std::string EscapeHtml(std::string_view text);

// <tag attributes>html</tag>, the html as it stands.
std::string Element(std::string_view tag, const std::string& html,
                    std::string_view attributes = "");
// <tag attributes>text</tag>, the text escaped.
std::string TextElement(std::string_view tag, std::string_view text,
                        std::string_view attributes = "");

}  // namespace vantrel
