// Any text: ParseNumber gives a finite double or one of its two faults, never anything else; a
// reading that stops short stops at a character that is not blank, and reads what the text up to
// there reads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/fault.h"
#include "text/parse_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const double value = vantrel::ParseNumber(text);
    if (!std::isfinite(value)) std::abort();
  } catch (const vantrel::Fault& fault) {
    if (fault.number != vantrel::kFaultTypeMismatch && fault.number != vantrel::kFaultOverflow) {
      std::abort();
    }
  }
  if (const auto part = vantrel::ReadInPart(text)) {
    if (part->stop >= text.size()) std::abort();
    const char stop = text[part->stop];
    if (stop == ' ' || stop == '\t' || stop == '\n' || stop == '\r') std::abort();
    if (vantrel::ParseNumber(text.substr(0, part->stop)) != part->value) std::abort();
  }
  return 0;
}
