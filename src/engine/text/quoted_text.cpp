/*
 * Walks the text one decoded character at a time, copying visible characters whole and turning the
 * rest into ASCII escapes byte by byte. Excerpt cuts before it escapes, so its limit counts source
 * characters and no escape is split.
 */
#include "text/quoted_text.h"

#include <cstddef>
#include <optional>

#include "unicode/utf8.h"

namespace vantrel {

std::string Printable(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const std::optional<Utf8Character> read = DecodeUtf8(text);
    const char32_t character = read ? read->character : 0;
    // C0 and C1 controls and DEL would act on a terminal; bytes that are not UTF-8 would not
    // show at all.
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    if (read && !control) {
      shown += text.substr(0, read->length);
      text.remove_prefix(read->length);
      continue;
    }
    // A refused byte is taken singly, so decoding resumes at the very next one. A C1 control is
    // two bytes long: U+0085 comes out as \xc2\x85.
    const std::size_t length = read ? read->length : 1;
    for (const char c : text.substr(0, length)) {
      switch (c) {
        case '\n':
          shown += "\\n";
          break;
        case '\t':
          shown += "\\t";
          break;
        case '\r':
          shown += "\\r";
          break;
        default: {
          constexpr char kHex[] = "0123456789abcdef";
          const auto byte = static_cast<unsigned char>(c);
          shown += "\\x";
          shown += kHex[byte >> 4];
          shown += kHex[byte & 15];
        }
      }
    }
    text.remove_prefix(length);
  }
  return shown;
}

std::string Excerpt(std::string_view text) {
  constexpr std::size_t kQuotedCharacters = 60;
  // Sizes are compared in bytes, so a text of exactly 60 characters gets no "...".
  const std::string_view quoted = Utf8Prefix(text, kQuotedCharacters);
  return Printable(quoted) + (quoted.size() < text.size() ? "..." : "");
}

}  // namespace vantrel
