#pragma once
// A book's bytes read straight from its descriptor with read(2), so that every failure is known
// in the system's words: streams and stdio take a read error for the end of the input.
#include <cstddef>
#include <string>

namespace vantrel {

class BookInput {
 public:
  // Reads `descriptor` for the path "-", else opens the path (Open() then says whether it could).
  BookInput(const std::string& path, int descriptor);
  ~BookInput();
  BookInput(const BookInput&) = delete;
  BookInput& operator=(const BookInput&) = delete;

  // Empty when the book is open, else why it is not, in the system's words.
  const std::string& OpenProblem() const { return open_problem_; }
  // Up to `size` bytes into `into`: how many, 0 at the end of the input. Throws ReadFailed.
  std::size_t Read(char* into, std::size_t size);

 private:
  int descriptor_ = -1;
  bool owned_ = false;
  std::string open_problem_;
};

// A read that failed, in the system's words ("Connection reset by peer").
struct ReadFailed {
  std::string reason;
};

}  // namespace vantrel
