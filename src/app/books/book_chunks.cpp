#include "books/book_chunks.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vantrel {

namespace {

// More than the bytes of any record the reader takes whole: past them it has refused one.
constexpr std::size_t kMostWaiting = std::size_t{6} << 20;
constexpr std::size_t kLongRecord = std::size_t{64} << 10;

}  // namespace

BookChunks::BookChunks(int64_t first_line) : line_(first_line) {}

char* BookChunks::Room(std::size_t size) {
  // A record that outgrows a few reads may grow to the most that waits: room for it at once, as
  // growing by doubling would hold the old bytes and twice as many new at a time.
  if (filled_ + size > kLongRecord && waiting_.capacity() < kMostWaiting + size) {
    waiting_.reserve(kMostWaiting + size);
  }
  if (waiting_.size() < filled_ + size) waiting_.resize(filled_ + size);
  return waiting_.data() + filled_;
}

void BookChunks::Added(std::size_t count) {
  filled_ += count;
  const char* const bytes = waiting_.data();
  while (scanned_ < filled_) {
    const void* found = std::memchr(bytes + scanned_, '"', filled_ - scanned_);
    const std::size_t quote =
        found == nullptr ? filled_
                         : static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
    if (!in_quotes_) {
      const void* line_end = memrchr(bytes + scanned_, '\n', quote - scanned_);
      if (line_end != nullptr) {
        records_end_ = static_cast<std::size_t>(static_cast<const char*>(line_end) - bytes) + 1;
      }
    }
    scanned_ = quote;
    if (quote < filled_) {
      in_quotes_ = !in_quotes_;
      ++scanned_;
    }
  }
}

BookChunk BookChunks::Take(std::size_t size) {
  // The bytes move to the chunk and what follows them is copied: most often a part of a line.
  BookChunk chunk{std::move(waiting_), line_, at_start_, false};
  waiting_.assign(chunk.text, size, filled_ - size);
  chunk.text.resize(size);
  line_ += std::count(chunk.text.begin(), chunk.text.end(), '\n');
  at_start_ = false;
  filled_ -= size;
  scanned_ -= size;
  records_end_ = 0;
  return chunk;
}

std::optional<BookChunk> BookChunks::TakeRecords() {
  if (records_end_ > 0) return Take(records_end_);
  if (filled_ > kMostWaiting) {
    BookChunk chunk = Take(filled_);
    chunk.cut = true;
    return chunk;
  }
  return std::nullopt;
}

std::optional<BookChunk> BookChunks::TakeRest() {
  if (filled_ == 0) return std::nullopt;
  return Take(filled_);
}

}  // namespace vantrel
