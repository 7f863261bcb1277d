#include "books/csv_reader.h"

#include <string_view>

namespace vantrel {

namespace {

constexpr int kEnd = std::char_traits<char>::eof();
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(*in.rdbuf()) {}

int CsvReader::Peek(std::size_t ahead) {
  while (ahead_.size() <= ahead) {
    const int c = in_.sbumpc();
    if (c == kEnd) return kEnd;
    ahead_ += static_cast<char>(c);
  }
  return static_cast<unsigned char>(ahead_[ahead]);
}

bool CsvReader::Ready() const {
  // in_avail() is -1 where the end is known: nothing to wait for either.
  return !ahead_.empty() || in_.in_avail() != 0;
}

int CsvReader::Get() {
  const int c = Peek();
  if (c != kEnd) ahead_.erase(0, 1);
  return c;
}

bool CsvReader::AtLineEnd() {
  return Peek() == '\n' || (Peek() == '\r' && Peek(1) == '\n');
}

void CsvReader::SkipLineEnd() {
  if (Get() == '\r') Get();
  ++line_;
}

std::optional<CsvRecord> CsvReader::Next(std::size_t kept_cells) {
  if (!started_) {
    started_ = true;
    if (Peek() == 0xEF && Peek(1) == 0xBB && Peek(2) == 0xBF)
      ahead_.erase(0, kByteOrderMark.size());
  }
  while (AtLineEnd()) SkipLineEnd();
  if (Peek() == kEnd) return std::nullopt;

  CsvRecord record{line_, {}, 0};
  record_size_ = 0;
  for (;;) {
    cell_.clear();
    cell_line_ = line_;
    if (Peek() == '"') {
      QuotedCell();
    } else {
      PlainCell();
    }
    // The cells past the kept ones are counted, not held: a record of a million empty cells
    // takes no memory.
    if (record.cells.size() < kept_cells) record.cells.push_back(cell_);
    ++record.cell_count;
    record_size_ += cell_.size();
    if (record_size_ > kLongestCsvRecord) {
      throw MalformedCsv(record.line, "a line longer than 1 MiB");
    }
    if (Peek() == ',') {
      Get();
      ++record_size_;
      continue;
    }
    if (AtLineEnd()) SkipLineEnd();
    return record;
  }
}

void CsvReader::Add(char c, std::string_view too_long) {
  if (cell_.size() == kLongestCsvCell) throw MalformedCsv(cell_line_, std::string(too_long));
  cell_ += c;
}

void CsvReader::QuotedCell() {
  Get();
  for (;;) {
    const int c = Get();
    if (c == kEnd) throw MalformedCsv(cell_line_, "a quoted cell has no closing quote");
    if (c == '"') {
      if (Peek() != '"') break;
      Get();
    } else if (c == '\n') {
      ++line_;
    }
    // Most often a quote that was never closed, and the rest of the book taken as the cell.
    Add(static_cast<char>(c), "a quoted cell longer than 1 MiB (a closing quote may be missing)");
  }
  if (Peek() != ',' && Peek() != kEnd && !AtLineEnd()) {
    throw MalformedCsv(line_, "text after the closing quote of a cell");
  }
}

void CsvReader::PlainCell() {
  while (Peek() != ',' && Peek() != kEnd && !AtLineEnd()) {
    if (Peek() == '"') throw MalformedCsv(line_, "a quote in a cell that does not begin with one");
    Add(static_cast<char>(Get()), "a cell longer than 1 MiB");
  }
}

}  // namespace vantrel
