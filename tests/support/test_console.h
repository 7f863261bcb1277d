#pragma once
// The test back end: a key script with a fake clock, and a printer that records its bytes and
// can be told to fail.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"

namespace vantrel::testing {

// A key script ran out while the program waited for a key: the run ends with this failure.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script ran out while the program waited for a key") {}
};

class ScriptedConsole : public Console {
 public:
  // Each character is one key; '\r' or '\n' is Enter, '\x1b' is Esc.
  ScriptedConsole& Type(std::string_view characters);
  ScriptedConsole& Press(Key key);
  ScriptedConsole& Enter() { return Press(CharKey('\r')); }
  ScriptedConsole& Esc() { return Press(CharKey('\x1b')); }
  ScriptedConsole& Up() { return Press(ExtendedKey(keys::kScanUp)); }
  ScriptedConsole& Down() { return Press(ExtendedKey(keys::kScanDown)); }
  // The next timed pause runs its full length instead of being ended by a key.
  ScriptedConsole& TimePasses();
  // Keys typed before the program shows its next screen: already waiting when it looks at the
  // keyboard without waiting (a zero timeout), where the other keys come only to a real wait.
  ScriptedConsole& TypeAhead(std::string_view characters);

  bool WaitForKey(const TextScreen& screen, std::chrono::milliseconds timeout) override;
  Key TakeKey() override;
  void Repaint() override { ++repaints; }

  bool Finished() const { return script_.empty(); }
  std::size_t KeysLeft() const;

  std::chrono::milliseconds elapsed{0};  // the fake clock: advanced only by timed pauses
  int repaints = 0;                      // how often the whole screen was to be drawn anew
  int timed_pauses = 0;                  // how many waits had a time limit above zero
  // Sees the screen every time the program waits for a key, before the wait is answered.
  std::function<void(const TextScreen&, std::chrono::milliseconds timeout)> on_wait;
  // Sees the screen every time the program shows it without waiting (a wait of no time).
  std::function<void(const TextScreen&)> on_show;

 private:
  struct Item {
    bool time_passes = false;
    Key key;
    bool typed_ahead = false;
  };
  std::deque<Item> script_;
};

class RecordingPrinter : public Printer {
 public:
  // Write number `write_index` (counting from 1) and the `repeat - 1` writes after it fail with
  // `fault`, after `partial` bytes of each have reached the paper.
  void FailWrite(int write_index, int16_t fault, int repeat = 1, std::size_t partial = 0);

  void Write(std::string_view bytes, std::size_t& sent) override;
  void EndJob() override { ++jobs; }

  std::string bytes;                // everything that reached the paper
  std::vector<std::string> writes;  // what every write attempt was asked to send, failed ones too
  int jobs = 0;

 private:
  struct Failure {
    int write_index;
    int16_t fault;
    std::size_t partial;
  };
  std::vector<Failure> failures_;
};

// Screen helpers for assertions.
std::string Row(const TextScreen& screen, int row, int first = 1, int last = kScreenColumns);
uint8_t AttributeAt(const TextScreen& screen, int row, int column);
// Splits printer bytes at CR LF; a trailing piece without a line end is kept as the last line.
std::vector<std::string> PrintedLines(std::string_view bytes);
// The printer bytes of whole lines: each line followed by CR LF.
std::string JoinedLines(const std::vector<std::string>& lines);

}  // namespace vantrel::testing
