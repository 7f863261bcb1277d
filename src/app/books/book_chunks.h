#pragma once
// A book's bytes cut into chunks of whole records, for workers that parse them themselves: a
// chunk ends after a line end outside quoted cells, found by looking only for quotes and line
// ends (the parity of the quotes before a byte says whether it is inside a quoted cell, in any
// text that is CSV up to there), so that the thread that reads does little but read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel {

struct BookChunk {
  std::string text;
  int64_t first_line = 1;  // the number of the chunk's first line
  bool at_start = false;   // the chunk begins the input (where a byte order mark is skipped)
  // The chunk ends inside a record too long to be read: nothing after it need be read.
  bool cut = false;
};

class BookChunks {
 public:
  explicit BookChunks(int64_t first_line);

  // Room for `size` more bytes read, then how many were put there.
  char* Room(std::size_t size);
  void Added(std::size_t count);
  // The records gathered up to the last line end outside quotes, if any. Without one, the bytes
  // waiting once they are more than any record that the reader would not refuse within them
  // (its limits bound a record's bytes, quotes and commas included, to about 5 MiB), so that
  // memory stays bounded and the reader finds the fault: that chunk is cut.
  std::optional<BookChunk> TakeRecords();
  // Everything still waiting, at the end of the input.
  std::optional<BookChunk> TakeRest();

 private:
  BookChunk Take(std::size_t size);

  std::string waiting_;          // the bytes read and not yet taken, then room for more
  std::size_t filled_ = 0;       // of waiting_, the bytes read
  std::size_t scanned_ = 0;      // of those, the ones looked at for quotes and line ends
  std::size_t records_end_ = 0;  // after the last line end outside quotes, 0 for none
  bool in_quotes_ = false;       // at scanned_
  int64_t line_;
  bool at_start_ = true;
};

}  // namespace vantrel
