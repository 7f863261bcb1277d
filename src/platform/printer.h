#pragma once
// The printer: bytes in, fault numbers out (as a thrown Fault).
#include <string_view>

namespace vantrel {

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends bytes to the printer; throws Fault(25, 27 or another number) when it fails. Part of
  // the bytes may have gone out before the fault; the caller sends the whole write again.
  virtual void Write(std::string_view bytes) = 0;
  // A report has ended: destinations that collect a job hand it over here (may throw Fault).
  virtual void EndJob() {}
};

}  // namespace vantrel
