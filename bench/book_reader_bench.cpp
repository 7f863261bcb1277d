// The books' reader alone, without the rows' figures: 1,000,000 rows of the loan book's shape
// (a tenth with a quoted cell across two lines) read, cut into chunks, parsed and each row's
// cells handed to a call that writes a byte, on 1 job and on as many as there are processors.
// Its rows a second are the ceiling the reader puts on any book, whatever a row costs.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>

#include "books/csv_book.h"
#include "support/memory_descriptor.h"

namespace vantrel {
namespace {

constexpr int kRows = 1'000'000;

std::string Book() {
  std::string book = "balance,terms,apr,payment,principals,monthly_amount\n";
  for (int64_t i = 0; i < kRows; ++i) {
    book += std::to_string(20000 + (i * 7919) % 480000) + ",360," + std::to_string(3 + i % 12) +
            "." + std::to_string(10 + (i * 13) % 90) + (i % 10 == 0 ? ",\"\n\",1,\n" : ",,1,\n");
  }
  return book;
}

// Counts what is written, and keeps nothing.
struct CountingBuffer : std::streambuf {
  std::size_t written = 0;
  int overflow(int c) override {
    ++written;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize count) override {
    written += static_cast<std::size_t>(count);
    return count;
  }
};

void BM_BookReader(benchmark::State& state) {
  const std::string book = Book();
  BookParts<std::size_t> parts;
  parts.header_cells = 7;
  parts.read_header = [](const CsvRecord& header) {
    return std::pair{header.cells.size(), std::optional<std::string>()};
  };
  parts.row_of = [](CsvRecord& record, int64_t) { return record.cells[0].size(); };
  parts.append_line = [](const std::size_t& size, std::string& lines) {
    if (size > 0) lines += '\n';
    return false;
  };
  const int jobs = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const testing::MemoryDescriptor in(book);
    CountingBuffer buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    const ExitStatus status = RunCsvBook({"-", jobs, 1}, parts, in.Get(), out, err);
    if (status != ExitStatus::Done || buffer.written != kRows) state.SkipWithError("not read");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(book.size()));
}
// Wall time: with jobs, the rows are parsed on the workers, not the thread that reads.
BENCHMARK(BM_BookReader)
    ->Arg(1)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime();

}  // namespace
}  // namespace vantrel
