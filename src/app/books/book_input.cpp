/*
 * Reads a book from a file it opens or a descriptor it is lent; a failed open is kept as text, to
 * be checked before Read, while a failed read is thrown.
 */
#include "books/book_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vantrel {

namespace {

std::string SystemWords(int error) {
  return std::generic_category().message(error);
}

}  // namespace

BookInput::BookInput(const std::string& path, int descriptor) {
  if (path == "-") {
    descriptor_ = descriptor;
    return;
  }
  descriptor_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) {
    open_problem_ = SystemWords(errno);
    return;
  }
  owned_ = true;
}

BookInput::~BookInput() {
  // A descriptor given for "-" stays open: it is the caller's.
  if (owned_) close(descriptor_);
}

std::size_t BookInput::Read(char* into, std::size_t size) {
  for (;;) {
    const ssize_t count = read(descriptor_, into, size);
    // Fewer bytes than asked is no end of input; only 0 is.
    if (count >= 0) return static_cast<std::size_t>(count);
    // A signal that interrupts the read before any byte came loses nothing, so the read is tried
    // again.
    if (errno != EINTR) throw ReadFailed{SystemWords(errno)};
  }
}

}  // namespace vantrel
