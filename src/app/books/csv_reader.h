#pragma once
// A reader of CSV records (RFC 4180) in a piece of a book held in memory: cells separated by
// commas, records ended by CR LF or LF, a cell in double quotes may hold commas, line ends and
// doubled quotes. A record holds at most 1 MiB and a cell 1 MiB; a carriage return alone, outside
// quotes, is refused rather than taken as part of a cell.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// No loan needs more; input beyond is not a book and is refused before more of it is read.
inline constexpr std::size_t kLongestCsvCell = std::size_t{1} << 20;
inline constexpr std::size_t kLongestCsvRecord = std::size_t{1} << 20;

struct CsvRecord {
  int64_t line = 0;                // the line the record begins on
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
  // Reads `text`, whose first line is numbered `first_line`; `at_start` when it begins the input,
  // where a UTF-8 byte order mark is skipped.
  CsvReader(std::string_view text, int64_t first_line, bool at_start);

  // The next record into `record` with its first `kept_cells` cells, or false at the end of the
  // text. Blank lines are skipped. Throws MalformedCsv, also for a cell or record longer than the
  // limits above.
  bool Next(CsvRecord& record, std::size_t kept_cells = std::numeric_limits<std::size_t>::max());

  // Where the next record begins: its offset in the text and its line.
  std::size_t Offset() const { return at_; }
  int64_t Line() const { return line_; }

 private:
  int Peek(std::size_t ahead = 0) const;
  bool AtLineEnd() const;
  void SkipLineEnd();
  void QuotedCell(std::string& cell);
  void PlainCell(std::string& cell);
  [[noreturn]] void LoneCarriageReturn() const;

  std::string_view text_;
  std::size_t at_ = 0;
  int64_t line_;
};

}  // namespace vantrel
