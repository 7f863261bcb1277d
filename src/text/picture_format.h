#pragma once
// Picture-formatted table lines: runs of "#" mark number fields, "." the point, "," asks for
// thousands separators; everything else is literal text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr char kOverflowMark = '%';

// Where a picture line goes: the screen's print area or the printer. Each literal run and each
// field's text is one Write.
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
};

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

struct PictureLine {
  std::string_view format;
  std::size_t position = 0;
  OutputChannel* out = nullptr;
};

PictureLine BeginPictureLine(std::string_view format, OutputChannel& out);
// Writes the literal before the next field, the field's text and the literal after it, then the
// line end when the item ends the line; Fault(5) when the format has no field.
void PutPictureItem(PictureLine& line, const PrintItem& item);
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
