#include "text/picture_line.h"

#include "core/fault.h"

namespace vantrel {

namespace {

constexpr std::size_t kNoField = std::string_view::npos;

bool StartsField(std::string_view format, std::size_t i) {
  return format[i] == '#' || (format[i] == '.' && i + 1 < format.size() && format[i + 1] == '#');
}

std::size_t NextFieldStart(std::string_view format, std::size_t from) {
  for (std::size_t i = from; i < format.size(); ++i) {
    if (StartsField(format, i)) return i;
  }
  return kNoField;
}

struct ScannedField {
  PictureField field;
  std::size_t end = 0;
};

ScannedField ScanField(std::string_view format, std::size_t start) {
  ScannedField scanned;
  PictureField& field = scanned.field;
  std::size_t i = start;
  for (; i < format.size() && (format[i] == '#' || format[i] == ','); ++i) {
    ++field.before;
    if (format[i] == ',') field.grouping = true;
  }
  if (i < format.size() && format[i] == '.') {
    field.point = true;
    for (++i; i < format.size() && format[i] == '#'; ++i) ++field.decimals;
  }
  scanned.end = i;
  return scanned;
}

void WriteLiteral(const PictureLine& line, std::size_t from, std::size_t to) {
  if (to > from) line.out->Write(line.format.substr(from, to - from));
}

}  // namespace

PictureLine BeginPictureLine(std::string_view format, OutputChannel& out) {
  return PictureLine{format, 0, &out};
}

void PutPictureItem(PictureLine& line, const PrintItem& item) {
  // The position is the start of the format or the start of the field that follows the last
  // item's trailing literal, so a search that finds nothing means the format has no field.
  const std::size_t start = NextFieldStart(line.format, line.position);
  if (start == kNoField) RaiseFault(kFaultIllegalFunctionCall);
  const ScannedField scanned = ScanField(line.format, start);
  // Formatted before anything is written: a fault leaves nothing of the item in the line.
  FieldText text;
  FormatPictureField(item, scanned.field, text);

  WriteLiteral(line, line.position, start);
  line.out->Write(text.View());
  const std::size_t next = NextFieldStart(line.format, scanned.end);
  WriteLiteral(line, scanned.end, next == kNoField ? line.format.size() : next);
  // At the end of the format a further value starts again with its leading literal.
  line.position = next == kNoField ? 0 : next;
  if (item.ends_line) {
    line.out->EndLine();
    line.position = 0;
  }
}

}  // namespace vantrel
