// Any picture and any values: a line is written or the engine's own fault 5 is raised, and
// nothing is read or written out of bounds.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/fault.h"
#include "text/picture_line.h"

namespace {

class CollectingChannel : public vantrel::OutputChannel {
 public:
  void Write(std::string_view text) override { line.append(text); }
  void EndLine() override { ++lines; }
  std::string line;
  int lines = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // First byte: the picture's length; then the picture; then items of five bytes each.
  const std::size_t picture_length = std::min<std::size_t>(data[0], size - 1);
  const std::string picture(reinterpret_cast<const char*>(data + 1), picture_length);
  std::size_t at = 1 + picture_length;
  CollectingChannel channel;
  try {
    vantrel::PictureLine line = vantrel::BeginPictureLine(picture, channel);
    while (at + 5 <= size) {
      const bool is_integer = data[at] & 1;
      const bool ends_line = data[at] & 2;
      float single;
      std::memcpy(&single, data + at + 1, sizeof single);
      int16_t integer;
      std::memcpy(&integer, data + at + 1, sizeof integer);
      at += 5;
      if (!is_integer && !std::isfinite(single)) continue;
      vantrel::PutPictureItem(line, is_integer ? vantrel::IntegerItem(integer, ends_line)
                                               : vantrel::SingleItem(single, ends_line));
      if (ends_line) line = vantrel::BeginPictureLine(picture, channel);
    }
  } catch (const vantrel::Fault& fault) {
    if (fault.number != vantrel::kFaultIllegalFunctionCall) std::abort();
  }
  return 0;
}
