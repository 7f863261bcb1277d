#pragma once
// The standard output and error as C++ streams, made by main when a run needs them. std::cout
// and std::cerr are made before main in every program that includes <iostream>, and making them
// (the locale they take) is a fifth of a start that only answers --version. These are the same
// streams: the error tied to the output and written at once.
#include <memory>
#include <ostream>
#include <streambuf>

namespace vantrel {

class StandardStreams {
 public:
  // At first writing through C's stdio, as std::cout does.
  StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;
  // Flushes the output and the error, as the C++ library does for its own at exit.
  ~StandardStreams();

  // Buffers of their own on the file descriptors from here on, as after
  // std::ios::sync_with_stdio(false): for runs that write nothing through C's stdio.
  void UseOwnBuffers();

  std::ostream out{nullptr};
  std::ostream err{nullptr};

 private:
  void Attach();

  std::unique_ptr<std::streambuf> out_buffer_;
  std::unique_ptr<std::streambuf> err_buffer_;
};

}  // namespace vantrel
