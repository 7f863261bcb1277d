#pragma once
// A streaming reader of CSV records (RFC 4180): cells separated by commas, records ended by
// CR LF or LF, a cell in double quotes may hold commas, line ends and doubled quotes. Whatever
// the input, it holds at most a record of 1 MiB and a cell of 1 MiB.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// No loan needs more; input beyond is not a book and is refused before more of it is read.
inline constexpr std::size_t kLongestCsvCell = std::size_t{1} << 20;
inline constexpr std::size_t kLongestCsvRecord = std::size_t{1} << 20;

struct CsvRecord {
  int64_t line = 0;                // the line the record begins on, counted from 1
  std::vector<std::string> cells;  // the first cells, as many as asked for
  std::size_t cell_count = 0;      // the cells of the whole record
};

// Text that is not CSV, on the line where the problem is.
struct MalformedCsv : std::exception {
  MalformedCsv(int64_t at_line, std::string what_is_wrong)
      : line(at_line), problem(std::move(what_is_wrong)) {}
  const char* what() const noexcept override { return "malformed CSV"; }
  int64_t line;
  std::string problem;
};

class CsvReader {
 public:
  // Reads `in` a character at a time, so that a record is handed out as soon as it has arrived.
  explicit CsvReader(std::istream& in);

  // The next record, or nothing at the end of the input, with its first `kept_cells` cells. A
  // UTF-8 byte order mark at the start of the input and blank lines are skipped. Throws
  // MalformedCsv, also for a cell or record longer than the limits above.
  std::optional<CsvRecord> Next(std::size_t kept_cells = std::numeric_limits<std::size_t>::max());
  // False when Next() may have to wait for the input to go on: nothing of it is read ahead and
  // the stream knows of nothing more that has arrived.
  bool Ready() const;

 private:
  int Peek(std::size_t ahead = 0);
  int Get();
  bool AtLineEnd();
  void SkipLineEnd();
  void QuotedCell();
  void PlainCell();
  void Add(char c, std::string_view too_long);

  std::streambuf& in_;
  std::string ahead_;  // characters looked at but not yet taken
  std::string cell_;   // the cell being read
  int64_t line_ = 1;
  int64_t cell_line_ = 1;        // the line the cell being read begins on
  std::size_t record_size_ = 0;  // the bytes of the record's cells and commas before this cell
  bool started_ = false;
};

}  // namespace vantrel
