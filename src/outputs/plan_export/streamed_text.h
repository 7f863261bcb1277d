#pragma once
// Text put piece by piece into a buffer of fixed size, which goes to the stream each time it
// fills: a document of any length takes no more memory than the buffer, and no piece needs a
// string of its own.
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string_view>

namespace vantrel {

class StreamedText {
 public:
  explicit StreamedText(std::ostream& out) : out_(out) {}
  StreamedText(const StreamedText&) = delete;
  StreamedText& operator=(const StreamedText&) = delete;
  ~StreamedText() { Flush(); }

  void Put(char c) {
    if (size_ == kSize) Flush();
    buffer_[size_++] = c;
  }
  void Put(std::string_view text) {
    if (text.size() > kSize - size_) {
      Flush();
      if (text.size() > kSize) {
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        return;
      }
    }
    std::memcpy(buffer_ + size_, text.data(), text.size());
    size_ += text.size();
  }
  // Room for `count` characters to be written in place (at most the buffer's size); Advance
  // then takes the end of what was written.
  char* Room(std::size_t count) {
    if (count > kSize - size_) Flush();
    return buffer_ + size_;
  }
  void Advance(const char* end) { size_ = static_cast<std::size_t>(end - buffer_); }
  void Flush() {
    out_.write(buffer_, static_cast<std::streamsize>(size_));
    size_ = 0;
  }

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 16;
  std::ostream& out_;
  std::size_t size_ = 0;
  char buffer_[kSize];
};

}  // namespace vantrel
