#pragma once
// What --loans and --plans share: a book read as CSV with read(2), its header first, then one
// line written for each row in the order of the rows. The reading thread only reads and cuts the
// bytes into chunks of whole records; workers parse the chunks and compute their rows (with one
// job, the reading thread does it all). Each piece of lines goes out whole before an ending
// signal ends the program; and the exit statuses of a book.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "books/book_chunks.h"
#include "books/book_input.h"
#include "books/csv_reader.h"
#include "books/ordered_workers.h"
#include "cli/book_options.h"
#include "cli/exit_status.h"
#include "platform/signals_between_writes.h"

namespace vantrel {

// Where a book comes from and how it is run, as its options say.
struct BookSource {
  std::string path;  // "-" for the descriptor given
  int jobs = 1;
  int64_t first_line = 1;  // the number of the input's first line, its header
};

// A row's line of output, and whether it tells of a row that failed.
struct BookLine {
  std::string text;
  bool failed = false;
};

template <class Row>
struct BookParts {
  // The header's cells kept: one more than a header can name, so that a longer one is refused.
  std::size_t header_cells = 0;
  // Takes the header row: the number of its columns, or what is wrong with it.
  std::function<std::pair<std::size_t, std::optional<std::string>>(const CsvRecord& header)>
      read_header;
  // On a worker thread, both: what a row's line needs, small whatever its cells (which it may
  // take); the row's line appended to the chunk's lines, and whether it tells of a row that
  // failed.
  std::function<Row(CsvRecord& record, int64_t line)> row_of;
  std::function<bool(const Row& row, std::string& lines)> append_line;
  // Written first when the book starts at its first line ("" for none).
  std::string header_line;
};

// A header cell as a message quotes it, with a byte order mark shown: one more than the one
// skipped at the start of the input would be invisible.
inline std::string HeaderNameExcerpt(std::string_view name) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string shown;
  for (std::size_t at = 0; at < name.size();) {
    if (name.substr(at).starts_with(kByteOrderMark)) {
      shown += "\\xef\\xbb\\xbf";
      at += kByteOrderMark.size();
    } else {
      shown += name[at++];
    }
  }
  return Excerpt(shown);
}

namespace book_detail {

// Bytes asked of each read: chunks of a few hundred rows, so that many of them keep every worker
// busy, each a hand-off worth its cost.
inline constexpr std::size_t kReadSize = 4 * 1024;
// What is under way at most: 16 chunks a worker, 512 KiB of them (a longer row goes alone), and
// 6 MiB of lines not yet written, those to come reckoned from the chunks done. The window is
// deep so that a worker the system holds up (on a loaded machine) leaves the others rows to
// compute, and the reading thread, when it waits for a processor, leaves them chunks: about
// 13,000 loans, 60 ms of a core.
inline constexpr std::size_t kChunksAWorker = 16;
inline constexpr std::size_t kChunkBytesUnderWay = std::size_t{512} << 10;
inline constexpr std::size_t kLineBytesWaiting = std::size_t{6} << 20;
// Threads past the processors, or 64 where there are fewer, would only wait their turn, each with
// memory of its own.
inline constexpr int kFewestMostWorkers = 64;

inline std::string LineProblem(int64_t line, std::string_view problem) {
  return "line " + std::to_string(line) + ": " + std::string(problem);
}

// The header row, read from the chunks as they come: the columns, or the status of a refusal.
// What follows it in its chunk is left in `chunk` for the rows.
template <class Row>
std::optional<ExitStatus> ReadHeader(const BookParts<Row>& parts, BookChunk& chunk,
                                     std::optional<std::size_t>& columns, std::ostream& err) {
  CsvReader reader(chunk.text, chunk.first_line, chunk.at_start);
  CsvRecord header;
  try {
    if (!reader.Next(header, parts.header_cells)) {
      chunk.text.clear();
      return std::nullopt;
    }
  } catch (const MalformedCsv& malformed) {
    return WriteProblem(err, ExitStatus::Usage, LineProblem(malformed.line, malformed.problem));
  }
  const auto [count, problem] = parts.read_header(header);
  if (problem) return WriteProblem(err, ExitStatus::Usage, LineProblem(header.line, *problem));
  columns = count;
  chunk.text.erase(0, reader.Offset());
  chunk.first_line = reader.Line();
  chunk.at_start = false;
  return std::nullopt;
}

// `name` names the input in a message: its path in quotes, or standard input.
template <class Row>
ExitStatus RunBook(const BookSource& source, const BookParts<Row>& parts, BookInput& input,
                   const std::string& name, std::ostream& out, std::ostream& err,
                   SignalsBetweenWrites& signals) {
  std::atomic<bool> failed = false;
  std::optional<std::size_t> columns;
  // A chunk's rows, up to the first that is not CSV or not as long as the header.
  const auto rows_of = [&parts, &failed, &columns](const BookChunk& chunk, WorkerResult& result) {
    CsvReader reader(chunk.text, chunk.first_line, chunk.at_start);
    CsvRecord record;
    try {
      while (reader.Next(record, *columns)) {
        // Each row's number is written: past 2^53 a JSON reader's double would round it.
        if (record.line > kLastLineNumber) {
          result.last_because =
              LineProblem(record.line, "past line " + std::to_string(kLastLineNumber) +
                                           ", the last a row can be numbered (--first-line)");
          break;
        }
        if (record.cell_count != *columns) {
          result.last_because = LineProblem(record.line, std::to_string(record.cell_count) +
                                                             " cells where the header row has " +
                                                             std::to_string(*columns));
          break;
        }
        if (parts.append_line(parts.row_of(record, record.line), result.text)) failed = true;
        result.ends.push_back(result.text.size());
      }
    } catch (const MalformedCsv& csv) {
      result.last_because = LineProblem(csv.line, csv.problem);
    }
  };
  // Each piece of rows goes out whole before an ending signal ends the program.
  const auto write = [&out, &signals](std::string_view piece) {
    signals.Whole([&] {
      out << piece;
      out.flush();
    });
    return static_cast<bool>(out);
  };
  const int workers =
      std::min(source.jobs,
               std::max(kFewestMostWorkers, static_cast<int>(std::thread::hardware_concurrency())));
  std::optional<OrderedWorkers<BookChunk>> started;
  try {
    started.emplace(
        workers,
        OrderedWorkers<BookChunk>::Window{static_cast<std::size_t>(workers) * kChunksAWorker,
                                          kChunkBytesUnderWay, kLineBytesWaiting},
        rows_of, write);
  } catch (const std::system_error& refused) {
    return WriteProblem(
        err, ExitStatus::Failed,
        "cannot start " + std::to_string(source.jobs) + " jobs: " + refused.code().message());
  }
  OrderedWorkers<BookChunk>& ordered = *started;

  BookChunks chunks(source.first_line);
  std::optional<std::string> unread;
  // Hands a chunk to the workers, once the header is read; false when no more are wanted.
  const auto hand = [&](BookChunk chunk) -> std::optional<ExitStatus> {
    if (!columns) {
      if (const std::optional<ExitStatus> refused = ReadHeader(parts, chunk, columns, err)) {
        return refused;
      }
      if (!columns) return std::nullopt;
      // The book's own header row; a piece numbered from a later line is a part after the start.
      if (!parts.header_line.empty() && source.first_line == 1) write(parts.header_line);
    }
    if (chunk.text.empty()) return std::nullopt;
    const std::size_t size = chunk.text.size();
    if (!ordered.Give(std::move(chunk), size)) return ExitStatus::Done;
    return std::nullopt;
  };
  std::optional<ExitStatus> ended;
  bool empty = true;
  try {
    while (!ended) {
      const std::size_t count = input.Read(chunks.Room(kReadSize), kReadSize);
      chunks.Added(count);
      if (count > 0) empty = false;
      if (count == 0) {
        if (std::optional<BookChunk> rest = chunks.TakeRest()) ended = hand(std::move(*rest));
        break;
      }
      while (!ended) {
        std::optional<BookChunk> records = chunks.TakeRecords();
        if (!records) break;
        // Its record is refused: the book ends within it.
        const bool cut = records->cut;
        ended = hand(std::move(*records));
        if (cut && !ended) ended = ExitStatus::Done;
      }
    }
  } catch (const ReadFailed& failure) {
    unread = "cannot read " + name + ": " + failure.reason;
  }
  const bool written = ordered.Finish();
  if (ended && !columns) return *ended;  // the header refused, its line written
  if (!written || !out) {
    return WriteProblem(err, ExitStatus::Failed, "standard output could not be written");
  }
  if (ordered.LastBecause()) return WriteProblem(err, ExitStatus::Usage, *ordered.LastBecause());
  if (unread) return WriteProblem(err, ExitStatus::Usage, *unread);
  // Not a byte at all (an empty file, a closed pipe, the memory of a process that is gone): said
  // as such, apart from a book of blank lines.
  if (empty) {
    return WriteProblem(err, ExitStatus::Usage,
                        name + " is empty (a book begins with its header row)");
  }
  if (!columns) {
    return WriteProblem(err, ExitStatus::Usage, LineProblem(source.first_line, "no header row"));
  }
  return failed ? ExitStatus::Failed : ExitStatus::Done;
}

}  // namespace book_detail

// Returns the exit status: Done when every row's line was written, Failed when a row failed
// (its line says why) or the output could not be written, Usage when the file cannot be read
// or is not CSV, or its header is refused (one line on `err`, with its line number; the rows
// before it are written). The descriptor `in` is read for the path "-".
template <class Row>
ExitStatus RunCsvBook(const BookSource& source, const BookParts<Row>& parts, int in,
                      std::ostream& out, std::ostream& err) {
  // Long rows' chunks and cells come and go in every worker's heap: blocks this large are the
  // system's pages, given back when freed, rather than kept in whichever heap freed them.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // A heap for each processor's worth of workers, not one for each of many more: what each heap
  // keeps of the blocks freed in it adds up over every heap.
  mallopt(M_ARENA_MAX, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  // Before any thread starts, so that every one of them holds the signals off.
  SignalsBetweenWrites signals;
  const std::string name = source.path == "-" ? "standard input" : "'" + source.path + "'";
  BookInput input(source.path, in);
  if (!input.OpenProblem().empty()) {
    return WriteProblem(err, ExitStatus::Usage, "cannot read " + name + ": " + input.OpenProblem());
  }
  return book_detail::RunBook(source, parts, input, name, out, err, signals);
}

}  // namespace vantrel
