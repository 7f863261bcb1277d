// A book cut into chunks as it is read, whatever the sizes of the reads: the chunks put together
// are the input, and each parsed on its own from its first line gives the records (their lines
// and cells) and the first fault that the whole input parsed at once gives; quoted cells that
// hold line ends, commas and doubled quotes are never cut.
#include "books/book_chunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "books/csv_reader.h"
#include "support/named_case.h"

namespace vantrel {
namespace {

// The records of a text and the fault that ends them, as one line each.
std::vector<std::string> Parsed(const std::string& text, int64_t first_line, bool at_start,
                                std::string* fault) {
  std::vector<std::string> records;
  CsvReader reader(text, first_line, at_start);
  CsvRecord record;
  try {
    while (reader.Next(record)) {
      std::string shown = std::to_string(record.line) + ":" + std::to_string(record.cell_count);
      for (const std::string& cell : record.cells) shown += "[" + cell + "]";
      records.push_back(shown);
    }
  } catch (const MalformedCsv& malformed) {
    *fault = std::to_string(malformed.line) + ": " + malformed.problem;
  }
  return records;
}

// The input read `read_size` bytes at a time, cut into chunks.
std::vector<BookChunk> Chunks(const std::string& input, std::size_t read_size) {
  BookChunks chunks(1);
  std::vector<BookChunk> taken;
  for (std::size_t at = 0; at < input.size(); at += read_size) {
    const std::size_t count = std::min(read_size, input.size() - at);
    std::memcpy(chunks.Room(read_size), input.data() + at, count);
    chunks.Added(count);
    while (std::optional<BookChunk> records = chunks.TakeRecords()) {
      taken.push_back(*records);
      if (records->cut) return taken;
    }
  }
  if (std::optional<BookChunk> rest = chunks.TakeRest()) taken.push_back(*rest);
  return taken;
}

struct ChunkedBook {
  const char* name;
  std::string input;
};

class ChunkedBooks : public ::testing::TestWithParam<ChunkedBook> {};

TEST_P(ChunkedBooks, ParseAsTheWholeInput) {
  const std::string& input = GetParam().input;
  std::string whole_fault;
  const std::vector<std::string> whole = Parsed(input, 1, true, &whole_fault);
  for (const std::size_t read_size :
       {std::size_t{1}, std::size_t{3}, std::size_t{64}, std::size_t{4096}, std::size_t{1} << 20}) {
    const std::vector<BookChunk> chunks = Chunks(input, read_size);
    std::string joined;
    std::vector<std::string> records;
    std::string fault;
    for (const BookChunk& chunk : chunks) {
      joined += chunk.text;
      // Past the first fault nothing is read: the chunks after it need not be records.
      if (!fault.empty()) continue;
      EXPECT_EQ(chunk.at_start, &chunk == &chunks.front());
      const std::vector<std::string> own =
          Parsed(chunk.text, chunk.first_line, chunk.at_start, &fault);
      records.insert(records.end(), own.begin(), own.end());
    }
    // All of the input, or the part up to a cut chunk, where its first fault is.
    EXPECT_EQ(joined, chunks.back().cut ? input.substr(0, joined.size()) : input) << read_size;
    EXPECT_EQ(records, whole) << read_size;
    EXPECT_EQ(fault, whole_fault) << read_size;
  }
}

std::string Repeated(const std::string& row, int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += row;
  return rows;
}

const ChunkedBook kChunkedBooks[] = {
    {"PlainRows",
     "\xEF\xBB\xBF"
     "a,b,c\n" +
         Repeated("1,22,333\r\n", 900) + "4,5,6"},
    {"QuotedCellsWithLineEndsAndQuotes",
     "a,b\n" + Repeated("\"x\ny\",\"say \"\"hi\"\",\r\nthen\"\n\n\"\",z\n", 700)},
    {"ALongQuotedCell", "a\n\"" + std::string(100000, '\n') + "\"\nb\n"},
    {"AnUnclosedQuote", "a,b\n1,2\n" + Repeated("3,\"4\n", 3) + Repeated("5,6\n", 500)},
    {"AQuoteInAPlainCell", "a,b\n" + Repeated("1,2\n", 500) + "1,2\"3\n" + Repeated("\"\n", 9)},
    {"ACarriageReturnAlone", "a,b\n" + Repeated("1,2\n", 500) + "1,2\r3,4\r"},
    // More than any record the reader takes: cut where no line ends, refused within the cut.
    {"AQuoteOpenFor7MiB", "a\n\"" + std::string(7 << 20, 'x')},
    {"ACellOf7MiB", "a\n" + std::string(7 << 20, 'x') + "\n"},
};

INSTANTIATE_TEST_SUITE_P(Books, ChunkedBooks, ::testing::ValuesIn(kChunkedBooks),
                         testing::CaseName());

}  // namespace
}  // namespace vantrel
