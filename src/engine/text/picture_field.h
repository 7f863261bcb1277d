#pragma once
// One value formatted into one numeric field of a picture: runs of "#" mark the positions of a
// number, "." the point, "," asks for thousands separators.
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr char kOverflowMark = '%';

struct PictureField {
  int before = 0;  // B: positions before the point, each "#" and "," counting one
  bool point = false;
  int decimals = 0;  // D
  bool grouping = false;
};

// A field this wide or wider is an illegal function call (fault 5).
inline constexpr int kMaxPictureFieldWidth = 25;
inline int PictureFieldWidth(const PictureField& field) {
  return field.before + (field.point ? 1 + field.decimals : 0);
}

struct PrintItem {
  bool is_integer = false;
  int16_t integer = 0;
  float single = 0;
  bool ends_line = false;
};

inline PrintItem IntegerItem(int16_t value, bool ends_line = false) {
  return PrintItem{true, value, 0.0f, ends_line};
}
inline PrintItem SingleItem(float value, bool ends_line = false) {
  return PrintItem{false, 0, value, ends_line};
}

// The text of one value in one field; Fault(5) for a field of kMaxPictureFieldWidth or more.
std::string FormatPictureField(const PrintItem& item, const PictureField& field);

// Room for the longest field text: a single's 39 digits before the point with 12 commas, the
// mark, the sign, the point and 23 decimals (a field is narrower than 25).
struct FieldText {
  char chars[80];
  int length = 0;
  std::string_view View() const {
    return std::string_view(chars, static_cast<std::size_t>(length));
  }
};
// The same text without touching the heap, for the line writer.
void FormatPictureField(const PrintItem& item, const PictureField& field, FieldText& text);

}  // namespace vantrel
