#pragma once
// A streaming reader of CSV records (RFC 4180): cells separated by commas, records ended by
// CR LF or LF, a cell in double quotes may hold commas, line ends and doubled quotes.
#include <cstdint>
#include <exception>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

struct CsvRecord {
  int64_t line = 0;  // the line the record begins on, counted from 1
  std::vector<std::string> cells;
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

  // The next record, or nothing at the end of the input. A UTF-8 byte order mark at the start
  // of the input and blank lines are skipped. Throws MalformedCsv.
  std::optional<CsvRecord> Next();
  // False when Next() may have to wait for the input to go on: nothing of it is read ahead and
  // the stream knows of nothing more that has arrived.
  bool Ready() const;

 private:
  int Peek(std::size_t ahead = 0);
  int Get();
  bool AtLineEnd();
  void SkipLineEnd();
  std::string QuotedCell();
  std::string PlainCell();

  std::streambuf& in_;
  std::string ahead_;  // characters looked at but not yet taken
  int64_t line_ = 1;
  bool started_ = false;
};

}  // namespace vantrel
