#pragma once
// A text behind a file descriptor, for code that reads a book with read(2): an anonymous file in
// memory holding the text, read from its start, closed as it goes out of scope.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace vantrel::testing {

class MemoryDescriptor {
 public:
  explicit MemoryDescriptor(std::string_view text)
      : descriptor_(memfd_create("book", MFD_CLOEXEC)) {
    if (descriptor_ < 0) throw std::runtime_error("memfd_create failed");
    for (std::size_t written = 0; written < text.size();) {
      const ssize_t count = write(descriptor_, text.data() + written, text.size() - written);
      if (count <= 0) throw std::runtime_error("writing the text failed");
      written += static_cast<std::size_t>(count);
    }
    lseek(descriptor_, 0, SEEK_SET);
  }
  ~MemoryDescriptor() { close(descriptor_); }
  MemoryDescriptor(const MemoryDescriptor&) = delete;
  MemoryDescriptor& operator=(const MemoryDescriptor&) = delete;

  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace vantrel::testing
