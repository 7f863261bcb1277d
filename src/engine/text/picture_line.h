#pragma once
// Picture-formatted table lines: the values of a line fill the fields of its picture one by
// one; everything else in the picture is literal text.
#include <cstddef>
#include <string_view>

#include "text/picture_field.h"

namespace vantrel {

// Where a picture line goes: the screen's print area or the printer. Each literal run and each
// field's text is one Write.
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
};

struct PictureLine {
  std::string_view format;
  std::size_t position = 0;
  OutputChannel* out = nullptr;
};

PictureLine BeginPictureLine(std::string_view format, OutputChannel& out);
// Writes the literal before the next field, the field's text and the literal after it, then the
// line end when the item ends the line; Fault(5) when the format has no field.
void PutPictureItem(PictureLine& line, const PrintItem& item);

}  // namespace vantrel
