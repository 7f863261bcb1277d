/*
 * Builds markup by plain concatenation: TextElement escapes its text and passes it to Element,
 * which copies its html and attributes as they stand, so callers must escape those first.
 */
#include "page/html_text.h"

namespace vantrel {

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Going byte by byte keeps UTF-8 whole: the bytes of a multi-byte character are 0x80 or above
  // and match no case.
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string Element(std::string_view tag, const std::string& html, std::string_view attributes) {
  std::string element = "<" + std::string(tag);
  if (!attributes.empty()) element += " " + std::string(attributes);
  return element + ">" + html + "</" + std::string(tag) + ">";
}

std::string TextElement(std::string_view tag, std::string_view text, std::string_view attributes) {
  return Element(tag, EscapeHtml(text), attributes);
}

}  // namespace vantrel
