#include "books/csv_reader.h"

#include <algorithm>
#include <string_view>

namespace vantrel {

namespace {

constexpr int kEnd = -1;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(std::string_view text, int64_t first_line, bool at_start)
    : text_(text), line_(first_line) {
  if (at_start && text_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
}

int CsvReader::Peek(std::size_t ahead) const {
  return at_ + ahead < text_.size() ? static_cast<unsigned char>(text_[at_ + ahead]) : kEnd;
}

bool CsvReader::AtLineEnd() const {
  return Peek() == '\n' || (Peek() == '\r' && Peek(1) == '\n');
}

void CsvReader::SkipLineEnd() {
  at_ += Peek() == '\r' ? 2 : 1;
  ++line_;
}

// An old Mac file's line end: read as part of a cell, it would give rows of the wrong length.
void CsvReader::LoneCarriageReturn() const {
  throw MalformedCsv(line_,
                     "a carriage return without a line feed (lines end with LF or CR LF; "
                     "a file with CR alone, as old Macs wrote, must be converted)");
}

bool CsvReader::Next(CsvRecord& record, std::size_t kept_cells) {
  while (AtLineEnd()) SkipLineEnd();
  if (Peek() == kEnd) return false;

  record.line = line_;
  record.cell_count = 0;
  std::size_t kept = 0;
  std::size_t record_size = 0;  // the bytes of the record's cells and commas
  std::string dropped;
  for (;;) {
    // The cells past the kept ones are counted, not held: a record of a million empty cells
    // takes no memory.
    const bool keep = kept < kept_cells;
    if (keep && kept == record.cells.size()) record.cells.emplace_back();
    std::string& cell = keep ? record.cells[kept] : dropped;
    cell.clear();
    if (Peek() == '"') {
      QuotedCell(cell);
    } else {
      PlainCell(cell);
    }
    if (keep) ++kept;
    ++record.cell_count;
    record_size += cell.size();
    if (record_size > kLongestCsvRecord) {
      throw MalformedCsv(record.line, "a line longer than 1 MiB");
    }
    if (Peek() == ',') {
      ++at_;
      ++record_size;
      continue;
    }
    if (AtLineEnd()) SkipLineEnd();
    record.cells.resize(kept);
    return true;
  }
}

void CsvReader::QuotedCell(std::string& cell) {
  const int64_t cell_line = line_;
  ++at_;
  for (;;) {
    const std::size_t quote = text_.find('"', at_);
    const std::size_t run = (quote == std::string_view::npos ? text_.size() : quote) - at_;
    // Most often a quote that was never closed, and the rest of the book taken as the cell.
    if (cell.size() + run > kLongestCsvCell) {
      throw MalformedCsv(cell_line,
                         "a quoted cell longer than 1 MiB (a closing quote may be missing)");
    }
    const std::string_view piece = text_.substr(at_, run);
    line_ += std::count(piece.begin(), piece.end(), '\n');
    cell += piece;
    at_ += run;
    if (quote == std::string_view::npos) {
      throw MalformedCsv(cell_line, "a quoted cell has no closing quote");
    }
    ++at_;
    if (Peek() != '"') break;
    if (cell.size() == kLongestCsvCell) {
      throw MalformedCsv(cell_line,
                         "a quoted cell longer than 1 MiB (a closing quote may be missing)");
    }
    cell += '"';
    ++at_;
  }
  if (Peek() != ',' && Peek() != kEnd && !AtLineEnd()) {
    if (Peek() == '\r') LoneCarriageReturn();
    throw MalformedCsv(line_, "text after the closing quote of a cell");
  }
}

void CsvReader::PlainCell(std::string& cell) {
  const std::size_t stop = std::min(text_.find_first_of(",\"\r\n", at_), text_.size());
  if (stop - at_ > kLongestCsvCell) throw MalformedCsv(line_, "a cell longer than 1 MiB");
  cell.assign(text_.substr(at_, stop - at_));
  at_ = stop;
  if (Peek() == '"') throw MalformedCsv(line_, "a quote in a cell that does not begin with one");
  if (Peek() == '\r' && !AtLineEnd()) LoneCarriageReturn();
}

}  // namespace vantrel
