#pragma once
// The printer: bytes in, fault numbers out (as a thrown Fault).
#include <cstddef>
#include <string_view>

namespace vantrel {

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends `bytes` from offset `sent` on, moving `sent` past each byte that goes out; throws
  // Fault(25, 27 or another number) when the rest cannot go out. Called again with the same
  // bytes and offset after the fault, it sends only what had not gone out, so nothing is doubled.
  virtual void Write(std::string_view bytes, std::size_t& sent) = 0;
  // A report has ended: destinations that collect a job hand it over here (may throw Fault).
  virtual void EndJob() {}
};

}  // namespace vantrel
