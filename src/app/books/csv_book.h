#pragma once
// What --loans and --plans share: a book read as CSV, its header first, then one line written
// for each row in the order of the rows, on worker threads (or, with one job, on the thread that
// reads), each piece of lines whole before an ending signal ends the program; and the exit
// statuses of a book.
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <functional>
#include <ios>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "books/csv_reader.h"
#include "books/ordered_workers.h"
#include "cli/exit_status.h"
#include "platform/signals_between_writes.h"

namespace vantrel {

// Where a book comes from and how it is run, as its options say.
struct BookSource {
  std::string path;  // "-" for `in`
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
  // On the reading thread: what a row's line needs, small whatever its cells.
  std::function<Row(const CsvRecord& record, int64_t line)> row_of;
  // On a worker thread: the row's line.
  std::function<BookLine(const Row& row)> line_of;
  // Written first when the book starts at its first line ("" for none).
  std::string header_line;
};

namespace book_detail {

inline std::string LineProblem(int64_t line, std::string_view problem) {
  return "line " + std::to_string(line) + ": " + std::string(problem);
}

// The words of a failed read: the system's, where the stream tells of them.
inline std::string ReadFailure(const std::ios_base::failure& failure) {
  const std::error_code code = failure.code();
  return code.category() == std::iostream_category() ? "a read error" : code.message();
}

// `name` names the input in a message: its path in quotes, or standard input.
template <class Row>
ExitStatus RunBook(const BookSource& source, const BookParts<Row>& parts, std::istream& in,
                   const std::string& name, std::ostream& out, std::ostream& err,
                   SignalsBetweenWrites& signals) {
  // The input's lines are numbered from first_line.
  const int64_t offset = source.first_line - 1;
  CsvReader reader(in);
  std::size_t columns = 0;
  try {
    const std::optional<CsvRecord> header = reader.Next(parts.header_cells);
    if (!header) {
      return WriteProblem(err, ExitStatus::Usage, LineProblem(source.first_line, "no header row"));
    }
    const auto [count, problem] = parts.read_header(*header);
    if (problem) {
      return WriteProblem(err, ExitStatus::Usage, LineProblem(header->line + offset, *problem));
    }
    columns = count;
  } catch (const MalformedCsv& malformed) {
    return WriteProblem(err, ExitStatus::Usage,
                        LineProblem(malformed.line + offset, malformed.problem));
  } catch (const std::ios_base::failure& failure) {
    return WriteProblem(err, ExitStatus::Usage,
                        "cannot read " + name + ": " + ReadFailure(failure));
  }

  std::atomic<bool> failed = false;
  const auto line_of = [&parts, &failed](const Row& row) {
    BookLine line = parts.line_of(row);
    if (line.failed) failed = true;
    return std::move(line.text);
  };
  // Each piece of rows goes out whole before an ending signal ends the program.
  const auto write = [&out, &signals](std::string_view piece) {
    signals.Whole([&] {
      out << piece;
      out.flush();
    });
    return static_cast<bool>(out);
  };
  // Batches of 32 rows, two a worker under way: rows are read while others are computed, a row
  // costs no hand-off between threads of its own, and memory stays the same however long the
  // book. One job computes on the reading thread: handing each row to another thread and back
  // cost more than many a row itself.
  const auto window = static_cast<std::size_t>(source.jobs) * 2;
  constexpr std::size_t kBatchRows = 32;
  std::optional<OrderedWorkers<Row>> started;
  try {
    started.emplace(source.jobs, window, kBatchRows, line_of, write);
  } catch (const std::system_error& refused) {
    return WriteProblem(
        err, ExitStatus::Failed,
        "cannot start " + std::to_string(source.jobs) + " jobs: " + refused.code().message());
  }
  OrderedWorkers<Row>& workers = *started;
  // The book's own header row; a piece numbered from a later line is a part after the start.
  if (!parts.header_line.empty() && source.first_line == 1) write(parts.header_line);
  std::optional<std::string> malformed;
  try {
    for (;;) {
      // What is computed goes out before the reading may wait, so that rows trickling in are
      // answered at once.
      if (!reader.Ready() && !workers.Deliver()) break;
      const std::optional<CsvRecord> record = reader.Next(columns);
      if (!record) break;
      const int64_t line = record->line + offset;
      if (record->cell_count != columns) {
        malformed =
            LineProblem(line, std::to_string(record->cell_count) +
                                  " cells where the header row has " + std::to_string(columns));
        break;
      }
      if (!workers.Give(parts.row_of(*record, line))) break;
    }
  } catch (const MalformedCsv& csv) {
    malformed = LineProblem(csv.line + offset, csv.problem);
  } catch (const std::ios_base::failure& failure) {
    malformed = "cannot read " + name + ": " + ReadFailure(failure);
  }
  const bool written = workers.Finish();
  if (!written || !out) {
    return WriteProblem(err, ExitStatus::Failed, "standard output could not be written");
  }
  if (malformed) return WriteProblem(err, ExitStatus::Usage, *malformed);
  return failed ? ExitStatus::Failed : ExitStatus::Done;
}

}  // namespace book_detail

// Returns the exit status: Done when every row's line was written, Failed when a row failed
// (its line says why) or the output could not be written, Usage when the file cannot be read
// or is not CSV, or its header is refused (one line on `err`, with its line number; the rows
// before it are written). `in` is read for the path "-".
template <class Row>
ExitStatus RunCsvBook(const BookSource& source, const BookParts<Row>& parts, std::istream& in,
                      std::ostream& out, std::ostream& err) {
  // Before any thread starts, so that every one of them holds the signals off.
  SignalsBetweenWrites signals;
  if (source.path == "-") {
    return book_detail::RunBook(source, parts, in, "standard input", out, err, signals);
  }
  const std::string name = "'" + source.path + "'";
  std::ifstream file(source.path, std::ios::binary);
  if (!file) {
    const std::string reason = std::generic_category().message(errno);
    return WriteProblem(err, ExitStatus::Usage, "cannot read " + name + ": " + reason);
  }
  // A read that fails (a folder, a disk error) throws std::ios_base::failure from the reader.
  return book_detail::RunBook(source, parts, file, name, out, err, signals);
}

}  // namespace vantrel
