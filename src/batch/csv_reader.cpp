/*
 * Splits a character stream into records by looking at the next character and choosing what must
 * follow: a quoted cell, a plain cell, a comma or a line end. Next() drives the helpers, which
 * share the lookahead and the line count.
 */
#include "batch/csv_reader.h"

#include <string_view>

namespace vantrel {

namespace {

constexpr int kEnd = std::char_traits<char>::eof();
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(*in.rdbuf()) {}

// Reads no further than asked. The cast keeps byte 0xFF apart from kEnd, which is negative.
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
  // The second character is asked for only after a CR, so a plain LF ends a record without waiting
  // for more input. A CR without LF stays cell text.
  return Peek() == '\n' || (Peek() == '\r' && Peek(1) == '\n');
}

void CsvReader::SkipLineEnd() {
  if (Get() == '\r') Get();
  ++line_;
}

std::optional<CsvRecord> CsvReader::Next() {
  if (!started_) {
    started_ = true;
    if (Peek() == 0xEF && Peek(1) == 0xBB && Peek(2) == 0xBF)
      ahead_.erase(0, kByteOrderMark.size());
  }
  while (AtLineEnd()) SkipLineEnd();
  if (Peek() == kEnd) return std::nullopt;

  CsvRecord record{line_, {}};
  for (;;) {
    record.cells.push_back(Peek() == '"' ? QuotedCell() : PlainCell());
    if (Peek() == ',') {
      Get();
      // Another cell always follows a comma, if only an empty one: "1,," gives "1", "" and "".
      continue;
    }
    if (AtLineEnd()) SkipLineEnd();
    return record;
  }
}

std::string CsvReader::QuotedCell() {
  const int64_t start = line_;
  Get();
  std::string cell;
  for (;;) {
    const int c = Get();
    if (c == kEnd) throw MalformedCsv(start, "a quoted cell has no closing quote");
    if (c == '"') {
      // A doubled quote is one quote of text: "a""b" in quotes reads as a"b.
      if (Peek() != '"') break;
      Get();
    } else if (c == '\n') {
      ++line_;
    }
    cell += static_cast<char>(c);
  }
  if (Peek() != ',' && Peek() != kEnd && !AtLineEnd()) {
    throw MalformedCsv(line_, "text after the closing quote of a cell");
  }
  return cell;
}

std::string CsvReader::PlainCell() {
  std::string cell;
  while (Peek() != ',' && Peek() != kEnd && !AtLineEnd()) {
    if (Peek() == '"') throw MalformedCsv(line_, "a quote in a cell that does not begin with one");
    cell += static_cast<char>(Get());
  }
  return cell;
}

}  // namespace vantrel
