/*
 * Decodes UTF-8 strictly, one character at the front of a text, and builds checking, counting,
 * cutting and measuring on that one decoder. The callers step on by the decoded length, or by one
 * byte where decoding is refused, so they agree on where characters begin and their loops end.
 * Column widths come from a search in sorted range tables.
 */
#include "unicode/utf8.h"

#include <algorithm>
#include <array>

#include "unicode/column_ranges.h"

namespace vantrel {

namespace {

// Finds the first range starting beyond the character, which leaves the range before it as the
// sole candidate. This needs the ranges sorted and apart.
template <std::size_t N>
bool InRanges(const std::array<CodeRange, N>& ranges, char32_t character) {
  const auto after =
      std::upper_bound(ranges.begin(), ranges.end(), character,
                       [](char32_t code, const CodeRange& range) { return code < range.first; });
  return after != ranges.begin() && character <= std::prev(after)->last;
}

// Calls `each` with every character of the text, or with none for a byte that begins none.
template <typename Each>
void ForEachCharacter(std::string_view text, Each each) {
  while (!text.empty()) {
    const std::optional<Utf8Character> read = DecodeUtf8(text);
    each(read);
    text.remove_prefix(read ? read->length : 1);
  }
}

}  // namespace

std::optional<Utf8Character> DecodeUtf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return Utf8Character{lead, 1};
  // The length a lead byte announces; bytes that start nothing are invalid.
  const std::size_t length = lead >= 0xF5   ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
  // Zero stands for continuation bytes, for C0 and C1, which could begin only overlong forms, and
  // for F5 upward, which would pass U+10FFFF. Checking the size here keeps text[k] inside a text
  // cut off mid-character.
  if (length == 0 || length > text.size()) return std::nullopt;
  // The mask keeps the lead byte's payload bits. For E2 82 AC the length is 3 and the mask 0x0F,
  // giving 2, then 0x82, then 0x20AC.
  char32_t character = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    character = character << 6 | (next & 0x3F);
  }
  // Indexed by length: the smallest character that needs that many bytes. E0 80 80 decodes to 0,
  // below 0x800, and is refused as overlong.
  constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  if (character < kSmallest[length] || character > 0x10FFFF || surrogate) return std::nullopt;
  return Utf8Character{character, length};
}

bool IsValidUtf8(std::string_view text) {
  bool valid = true;
  ForEachCharacter(text,
                   [&](const std::optional<Utf8Character>& read) { valid &= read.has_value(); });
  return valid;
}

bool IsControlCharacter(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

std::size_t Utf8Characters(std::string_view text) {
  std::size_t characters = 0;
  ForEachCharacter(text, [&](const std::optional<Utf8Character>&) { ++characters; });
  return characters;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
  std::size_t length = 0;
  // The result is a view into the caller's bytes, so it lasts no longer than they do.
  for (; characters > 0 && length < text.size(); --characters) {
    const std::optional<Utf8Character> read = DecodeUtf8(text.substr(length));
    length += read ? read->length : 1;
  }
  return text.substr(0, length);
}

int CharacterColumns(char32_t character) {
  if (character < 0x300) return 1;  // Latin and its neighbours, the common case
  // The wide table is asked first, so a character in both tables would take two columns.
  if (InRanges(kWideCharacters, character)) return 2;
  return InRanges(kZeroWidthCharacters, character) ? 0 : 1;
}

std::size_t TextColumns(std::string_view text) {
  std::size_t columns = 0;
  ForEachCharacter(text, [&](const std::optional<Utf8Character>& read) {
    columns += read ? static_cast<std::size_t>(CharacterColumns(read->character)) : 1;
  });
  return columns;
}

}  // namespace vantrel
