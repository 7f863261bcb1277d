/*
 * Both streams start with no buffer and gain one through Attach, first over C's stdio, later
 * perhaps their own.
 */
#include "platform/standard_streams.h"

#include <ext/stdio_filebuf.h>
#include <ext/stdio_sync_filebuf.h>

#include <cstdio>

namespace vantrel {

StandardStreams::StandardStreams()
    : out_buffer_(std::make_unique<__gnu_cxx::stdio_sync_filebuf<char>>(stdout)),
      err_buffer_(std::make_unique<__gnu_cxx::stdio_sync_filebuf<char>>(stderr)) {
  Attach();
  err.tie(&out);
  err.setf(std::ios::unitbuf);
}

StandardStreams::~StandardStreams() {
  out.flush();
  err.flush();
}

void StandardStreams::UseOwnBuffers() {
  // This also empties stdio's buffer, so earlier text precedes what the new buffers write.
  out.flush();
  err.flush();
  out_buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(stdout, std::ios::out);
  err_buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(stderr, std::ios::out);
  Attach();
}

void StandardStreams::Attach() {
  // Setting a buffer also clears the badbit left by the null one.
  out.rdbuf(out_buffer_.get());
  err.rdbuf(err_buffer_.get());
}

}  // namespace vantrel
