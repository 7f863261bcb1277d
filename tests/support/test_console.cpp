/*
 * Plays a queued key script to the program and records what it prints. Keys and pauses share one
 * queue in typing order: WaitForKey uses up pauses but leaves a key at the front, and TakeKey
 * removes it. Chosen printer writes can fail, and the helpers turn cells and bytes into comparable
 * text.
 */
#include "support/test_console.h"

#include <algorithm>

#include "core/fault.h"

namespace vantrel::testing {

ScriptedConsole& ScriptedConsole::Type(std::string_view characters) {
  for (char c : characters) {
    // Enter reaches the program as a carriage return, so a newline in the script becomes one.
    Press(CharKey(c == '\n' ? '\r' : c));
  }
  return *this;
}

ScriptedConsole& ScriptedConsole::Press(Key key) {
  script_.push_back(Item{false, key});
  return *this;
}

ScriptedConsole& ScriptedConsole::TimePasses() {
  script_.push_back(Item{true, Key{}});
  return *this;
}

ScriptedConsole& ScriptedConsole::TypeAhead(std::string_view characters) {
  for (char c : characters) script_.push_back(Item{false, CharKey(c == '\n' ? '\r' : c), true});
  return *this;
}

std::size_t ScriptedConsole::KeysLeft() const {
  return static_cast<std::size_t>(std::count_if(
      script_.begin(), script_.end(), [](const Item& item) { return !item.time_passes; }));
}

bool ScriptedConsole::WaitForKey(const TextScreen& screen, std::chrono::milliseconds timeout) {
  // No time passes: only a key typed already is there.
  if (timeout.count() == 0) {
    if (on_show) on_show(screen);
    // Only the front item counts: a typed-ahead key behind a pause or an ordinary key is not seen
    // yet.
    return !script_.empty() && script_.front().typed_ahead;
  }
  if (on_wait) on_wait(screen, timeout);
  const bool timed = timeout.count() >= 0;
  if (timed) {
    ++timed_pauses;
    // A timed wait uses up at most one pause; an empty script also lets the time run out, so only
    // an untimed wait or TakeKey throws ScriptExhausted.
    if (script_.empty() || script_.front().time_passes) {
      if (!script_.empty()) script_.pop_front();
      elapsed += timeout;
      return false;
    }
    return true;
  }
  while (!script_.empty() && script_.front().time_passes) script_.pop_front();
  if (script_.empty()) throw ScriptExhausted();
  return true;
}

Key ScriptedConsole::TakeKey() {
  while (!script_.empty() && script_.front().time_passes) script_.pop_front();
  if (script_.empty()) throw ScriptExhausted();
  Key key = script_.front().key;
  script_.pop_front();
  return key;
}

void RecordingPrinter::FailWrite(int write_index, int16_t fault, int repeat, std::size_t partial) {
  for (int i = 0; i < repeat; ++i) failures_.push_back(Failure{write_index + i, fault, partial});
}

void RecordingPrinter::Write(std::string_view data, std::size_t& sent) {
  const std::string_view rest = data.substr(sent);
  writes.emplace_back(rest);
  // Writes count from 1, failed ones included: write_index 2 with repeat 3 fails writes 2, 3 and
  // 4.
  const int index = static_cast<int>(writes.size());
  for (const Failure& failure : failures_) {
    if (failure.write_index == index) {
      const std::size_t taken = std::min(failure.partial, rest.size());
      bytes.append(rest.substr(0, taken));
      // Advanced before the throw, so a retry with the same count resumes after the accepted
      // bytes: for "ABCDE" with partial 2 it writes "CDE".
      sent += taken;
      throw Fault(failure.fault);
    }
  }
  bytes.append(rest);
  sent = data.size();
}

std::string Row(const TextScreen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text.push_back(static_cast<char>(CellAt(screen, row, column).character));
  }
  return text;
}

uint8_t AttributeAt(const TextScreen& screen, int row, int column) {
  return CellAt(screen, row, column).attribute;
}

std::vector<std::string> PrintedLines(std::string_view data) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = data.find("\r\n", start);
    if (end == std::string_view::npos) break;
    lines.emplace_back(data.substr(start, end - start));
    start = end + 2;
  }
  // An unterminated tail is a line of its own, but a closing line end adds no empty one.
  if (start < data.size()) lines.emplace_back(data.substr(start));
  return lines;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace vantrel::testing
