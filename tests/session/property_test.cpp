// Random key sessions through the whole program on the test back end. Whatever the keys, every
// key wait finds the program's values and screen within their bounds, the error windows leave
// the window stack as they found it, and a fixed tail of keys then ends the program with status 0.
//
// The test command runs a fixed set of seeds. A long run is the same test with more seeds:
//   VANTREL_PROPERTY_SESSIONS=1000000 VANTREL_PROPERTY_FIRST_SEED=1 session_tests
//     --gtest_filter='PropertySessions.*'
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "random_typing.h"
#include "session_watch.h"
#include "support/named_case.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::Dice;
using testing::KeyScript;
using testing::Place;
using testing::RandomNumberText;
using testing::ScriptItem;

constexpr uint64_t kFixedSessions = 3000;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text == nullptr || *text == '\0' ? fallback : std::strtoull(text, nullptr, 10);
}

ScriptItem Typed(char c) {
  return ScriptItem{false, CharKey(c)};
}
ScriptItem ScanKey(uint8_t scan) {
  return ScriptItem{false, ExtendedKey(scan)};
}

const ScriptItem kEsc = Typed('\x1b');
const ScriptItem kEnter = Typed('\r');

// Every key a single draw picks from, all equally likely: the characters of numbers and of the
// type marks, the answers, the editing keys, and every extended key the program knows.
const std::vector<ScriptItem>& KeyPool() {
  static const std::vector<ScriptItem> pool = [] {
    std::vector<ScriptItem> keys;
    for (char c : std::string_view("0123456789.-+EDe%&#YNyn ")) keys.push_back(Typed(c));
    for (char c : {'\r', '\x1b', '\b', '\x15', '\x19'}) keys.push_back(Typed(c));
    for (uint8_t scan : {keys::kScanUp, keys::kScanDown, keys::kScanLeft, keys::kScanRight,
                         keys::kScanHome, keys::kScanEnd, keys::kScanPgUp, keys::kScanPgDn,
                         keys::kScanInsert, keys::kScanDelete, keys::kScanF11, keys::kScanF12}) {
      keys.push_back(ScanKey(scan));
    }
    for (uint8_t scan = keys::kScanF1; scan <= keys::kScanF10; ++scan) {
      keys.push_back(ScanKey(scan));
    }
    return keys;
  }();
  return pool;
}

void AppendText(KeyScript& script, const std::string& text) {
  for (char c : text) script.push_back(Typed(c));
}

// A number the way a person types one into a field, mostly ended with Enter: these carry
// sessions past the form to the tables and reports.
void AppendNumber(KeyScript& script, Dice& dice) {
  AppendText(script, RandomNumberText(dice));
  const int end = dice.Below(100);
  if (end < 75) {
    script.push_back(kEnter);
  } else if (end < 85) {
    script.push_back(ScanKey(keys::kScanDown));
  } else if (end < 95) {
    script.push_back(ScanKey(keys::kScanUp));
  } else {
    script.push_back(kEsc);
  }
}

// A whole loan as a person fills in the form, from whatever field the cursor is in: most reach
// a table of many pages, so the viewer's paging and the long reports are driven too.
void AppendLoan(KeyScript& script, Dice& dice) {
  AppendText(script, std::to_string(100 + dice.Below(900000)) + "\r");
  const std::vector<int> terms{12, 13, 15, 24, 60, 120, 180, 240, 300, 359, 360};
  const int term = dice.Percent(80) ? dice.From(terms) : 1 + dice.Below(400);
  AppendText(script, std::to_string(term) + "\r");
  AppendText(script, std::to_string(1 + dice.Below(20)) +
                         (dice.Percent(30) ? "." + std::to_string(dice.Below(1000)) : "") + "\r");
  if (dice.Percent(70)) {
    script.push_back(kEnter);  // the payment as computed
  } else {
    AppendNumber(script, dice);
  }
  AppendText(script, std::to_string(dice.Below(5)));
  if (dice.Percent(70)) {
    script.push_back(kEnter);
  } else {
    script.push_back(ScanKey(keys::kScanDown));
    AppendText(script, std::to_string(dice.Below(2000)) + "\r");
  }
}

KeyScript RandomKeys(Dice& dice) {
  KeyScript script;
  const int steps = 1 + dice.Below(60);
  for (int step = 0; step < steps; ++step) {
    const int roll = dice.Below(100);
    if (roll < 26) {
      AppendNumber(script, dice);
    } else if (roll < 30) {
      AppendLoan(script, dice);
    } else if (roll < 62) {
      script.push_back(dice.From(KeyPool()));
    } else if (roll < 67) {
      const char base = dice.Percent(50) ? 'a' : 'A';
      script.push_back(Typed(static_cast<char>(base + dice.Below(26))));
    } else if (roll < 75) {
      script.push_back(kEsc);
    } else if (roll < 83) {
      script.push_back(Typed(' '));
    } else if (roll < 89) {
      script.push_back(Typed(static_cast<char>('1' + dice.Below(5))));
    } else if (roll < 93) {
      script.push_back(kEnter);
    } else if (roll < 96) {
      script.push_back(ScriptItem{true, Key{}});
    } else {
      script.push_back(Typed(dice.From(std::vector<char>{'Y', 'N', 'y', 'n'})));
    }
  }
  // The random part ends with a key, so the script never holds only pause markers at a wait.
  if (script.back().time_passes) script.push_back(Typed(' '));
  return script;
}

// The tail: Esc, Esc, Esc, "y", then the pair Esc, "y" over and over.
//
// Esc, Esc, Esc, "y" on its own, repeated, would never end from the print menu: Esc opens the
// exit question, Esc there starts a new cycle, Esc leaves its empty form for a table of no
// payments, and "y" on that last page opens the print menu again. Alternating Esc and "y" ends
// from every place. With E or Y the next key of the alternation, the keys still needed are
// (device-error waits not counted):
//   print menu       E: Esc, "y" (2)              Y: "y" is ignored, then 2 (3)
//   exit question    Y: "y" leaves (1)            E: a new cycle: "y" is typed into Balance, Esc
//                    leaves the empty form for the last page of no payments, "y" opens the
//                    menu, then 2 (6)
//   last page        any key opens the menu:  E: 1 + 3 (4)   Y: 1 + 2 (3)
//   viewer           E: Esc to the menu, then 3 (4)   Y: the next page, then at most 4 (5)
//   form             E: Esc leaves it for the viewer or the last page, then at most 5 (6)
//                    Y: "y" is typed into the field, then 6 (7)
//   comparison       any key answers it, the report prints, then the menu: at most 1 + 3 (4)
//   data-error pause takes no key: the key ends the pause and is read by what follows
//   device-error wait takes any key, and the failed step is skipped or sent again
// After the first four keys the program is in one of these places, so it ends within 4 + 7 keys
// plus one for each device-error wait. The tail starts no report (it has no digit), so those waits
// come only from the summary windows (9 steps) or from the one report in progress: at most 14
// header and title lines, 2 arithmetic steps on each of 360 rows, the totals, and the three
// printer failures a session injects at most. 400 pairs are more than enough.
constexpr int kTailBound = 4 + 7;
constexpr int kTailPairs = 400;

KeyScript ExitTail() {
  KeyScript tail{kEsc, kEsc, kEsc, Typed('y')};
  for (int i = 0; i < kTailPairs; ++i) {
    tail.push_back(kEsc);
    tail.push_back(Typed('y'));
  }
  return tail;
}

struct PrinterFailure {
  int write = 0;  // 0: the printer never fails
  int16_t fault = 0;
  int repeat = 0;
  int partial = 0;
};

struct Outcome {
  std::string failure;  // empty when the session kept every invariant and ended
  std::size_t keys_taken = 0;
  std::size_t tail_keys = 0;  // of them from the tail
  std::array<int, testing::kPlaceCount> waits_at{};
  int device_waits_in_tail = 0;
  bool tail_started = false;
  Place tail_start = Place::Unknown;
};

bool ScreenIsCleared(const TextScreen& screen) {
  for (const auto& row : screen.cells) {
    for (const Cell& cell : row) {
      if (cell != Cell{}) return false;
    }
  }
  return true;
}

Outcome RunSession(uint64_t seed, KeyScript& keys, PrinterFailure& printer_failure) {
  Dice dice(seed);
  keys = RandomKeys(dice);
  printer_failure = PrinterFailure{};
  if (dice.Percent(30)) {
    printer_failure = PrinterFailure{
        1 + dice.Below(80),
        dice.From(std::vector<int16_t>{kFaultDeviceFault, kFaultOutOfPaper, kFaultDeviceIo}),
        1 + dice.Below(3), dice.Below(12)};
  }

  testing::Session session;
  if (printer_failure.write > 0) {
    session.printer.FailWrite(printer_failure.write, printer_failure.fault, printer_failure.repeat,
                              static_cast<std::size_t>(printer_failure.partial));
  }
  testing::Feed(session.console, keys);
  testing::SessionWatch watch(session);
  const KeyScript tail = ExitTail();
  Outcome outcome;
  const std::size_t random_keys = session.console.KeysLeft();
  watch.after_check = [&](Place place, std::chrono::milliseconds) {
    // The random keys are used up: the key this wait ends with is the tail's first.
    if (!outcome.tail_started && session.console.Finished()) {
      outcome.tail_started = true;
      outcome.tail_start = place;
      testing::Feed(session.console, tail);
    }
    if (outcome.tail_started && place == Place::DeviceError) ++outcome.device_waits_in_tail;
  };

  const auto keys_taken = [&] {
    return random_keys + (outcome.tail_started ? tail.size() : 0) - session.console.KeysLeft();
  };
  const auto where = [&] {
    return " (after " + std::to_string(keys_taken()) + " keys" +
           (outcome.tail_started ? ", in the tail" : "") + ")";
  };
  try {
    const int status = session.Run();
    if (status != 0) {
      outcome.failure = "the program ended with status " + std::to_string(status);
    } else if (session.program().platform.kit.open_window_count != 0 ||
               !ScreenIsCleared(session.screen())) {
      // The exit question closes every window and clears the screen; a stop of the window kit
      // leaves its message.
      outcome.failure =
          "the program stopped without the exit question: " +
          testing::Row(session.screen(),
                       session.screen().cursor_row > 1 ? session.screen().cursor_row - 1 : 1);
    }
  } catch (const testing::InvariantBroken& broken) {
    outcome.failure = broken.what() + where();
  } catch (const testing::ScriptExhausted&) {
    outcome.failure = "the tail ran out before the program ended" + where();
  }
  outcome.waits_at = watch.waits_at;
  outcome.keys_taken = keys_taken();
  if (outcome.tail_started) outcome.tail_keys = tail.size() - session.console.KeysLeft();
  if (outcome.failure.empty() && outcome.tail_started &&
      outcome.tail_keys > static_cast<std::size_t>(kTailBound + outcome.device_waits_in_tail)) {
    outcome.failure = "the tail took " + std::to_string(outcome.tail_keys) + " keys from the " +
                      PlaceName(outcome.tail_start) + " with " +
                      std::to_string(outcome.device_waits_in_tail) + " device-error waits";
  }
  return outcome;
}

TEST(PropertySessions, RandomKeysKeepEveryInvariantAndTheTailEndsTheProgram) {
  const uint64_t first_seed = EnvNumber("VANTREL_PROPERTY_FIRST_SEED", 1);
  const uint64_t sessions = EnvNumber("VANTREL_PROPERTY_SESSIONS", kFixedSessions);

  const auto start = std::chrono::steady_clock::now();
  uint64_t keys_typed = 0;
  std::array<uint64_t, testing::kPlaceCount> waits{};
  uint64_t failures = 0;
  uint64_t ended_before_tail = 0;
  std::size_t most_tail_keys = 0;
  std::array<uint64_t, testing::kPlaceCount> tail_starts{};
  for (uint64_t seed = first_seed; seed < first_seed + sessions; ++seed) {
    KeyScript keys;
    PrinterFailure printer;
    const Outcome outcome = RunSession(seed, keys, printer);
    keys_typed += outcome.keys_taken;
    for (std::size_t p = 0; p < waits.size(); ++p) {
      waits[p] += static_cast<uint64_t>(outcome.waits_at[p]);
    }
    if (outcome.tail_started) {
      ++tail_starts[static_cast<std::size_t>(outcome.tail_start)];
      most_tail_keys = std::max(most_tail_keys, outcome.tail_keys);
    } else {
      ++ended_before_tail;
    }
    if (outcome.failure.empty()) continue;
    // The first few failures in full, with the keys to reproduce them.
    if (++failures <= 10) {
      std::string reproduce = testing::ScriptSource(keys);
      if (printer.write > 0) {
        reproduce += " printer.FailWrite(" + std::to_string(printer.write) + ", " +
                     std::to_string(printer.fault) + ", " + std::to_string(printer.repeat) + ", " +
                     std::to_string(printer.partial) + ");";
      }
      ADD_FAILURE() << "seed " << seed << ": " << outcome.failure << "\n  keys: " << reproduce;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::cout << "[ property ] seeds " << first_seed << " to " << first_seed + sessions - 1 << ": "
            << sessions << " sessions, " << keys_typed << " keys, " << failures << " failing, "
            << seconds << " s; most tail keys " << most_tail_keys << "; ended before the tail "
            << ended_before_tail << "\n[ property ] place: key waits, tails started there\n";
  for (int p = 0; p < testing::kPlaceCount - 1; ++p) {
    const auto index = static_cast<std::size_t>(p);
    std::cout << "[ property ]   " << testing::PlaceName(static_cast<Place>(p)) << ": "
              << waits[index] << ", " << tail_starts[index] << "\n";
  }
  EXPECT_EQ(failures, 0u);

  // The fixed seeds reach every place where a key is read, so the tail is shown to end the
  // program from each of them.
  if (first_seed == 1 && sessions >= kFixedSessions) {
    for (int p = 0; p < testing::kPlaceCount - 1; ++p) {
      EXPECT_GT(tail_starts[static_cast<std::size_t>(p)], 0u)
          << "no session left its random keys at the " << testing::PlaceName(static_cast<Place>(p));
    }
  }
}

// The watch itself: a value put out of bounds at the first key wait stops the session there.
struct Corruption {
  const char* name;
  void (*apply)(Program&);
  const char* report;  // the start of what the watch says
};

class WatchNotices : public ::testing::TestWithParam<Corruption> {};

TEST_P(WatchNotices, AValueOutOfBounds) {
  const Corruption& corruption = GetParam();
  testing::Session session;
  testing::SessionWatch watch(session);
  const auto check = session.console.on_wait;
  session.console.on_wait = [&](const TextScreen& screen, std::chrono::milliseconds timeout) {
    corruption.apply(session.program());
    check(screen, timeout);
  };
  session.console.Type("100000\r");
  try {
    session.Run();
    ADD_FAILURE() << "the program ran on";
  } catch (const testing::InvariantBroken& broken) {
    EXPECT_EQ(std::string(broken.what()).rfind(corruption.report, 0), 0u) << broken.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, WatchNotices,
    ::testing::Values(
        Corruption{"NotANumberInATable",
                   [](Program& p) { p.loan.schedule2.month_balance[200] = std::nanf(""); },
                   "Schedule2.month_balance[200]"},
        Corruption{
            "InfiniteRate",
            [](Program& p) { p.loan.input.monthly_rate = std::numeric_limits<float>::infinity(); },
            "MonthlyRate holds inf"},
        Corruption{"LengthPastTheTables", [](Program& p) { p.loan.schedule2_length = 361; },
                   "Schedule2Length is 361"},
        Corruption{"ViewerPastTheTables", [](Program& p) { p.display.viewer_month = 361; },
                   "ViewerMonth is 361"},
        Corruption{"CursorBelowTheScreen", [](Program& p) { p.platform.screen.cursor_row = 26; },
                   "cursor row is 26"},
        Corruption{"DeviceHandlerInTheForm",
                   [](Program& p) {
                     p.errors.active_error_handler = ErrorHandlerKind::DeviceErrorHandler;
                   },
                   "the wrong error handler is active at the form"}),
    testing::CaseName());

TEST(WatchNoticesWindows, AnErrorWindowOverAnExtraWindow) {
  testing::Session session;
  testing::SessionWatch watch(session);
  const auto check = session.console.on_wait;
  session.console.on_wait = [&](const TextScreen& screen, std::chrono::milliseconds timeout) {
    if (timeout.count() >= 0)
      OpenWindow(session.program().platform, {.row = 1, .column = 1, .height = 3, .width = 3}, 0x1F,
                 false);
    check(screen, timeout);
  };
  // Too large for a single: the cents rounding of Balance opens the data-error window over the
  // three windows of the entry screen.
  session.console.Type("1e39\r");
  try {
    session.Run();
    ADD_FAILURE() << "the program ran on";
  } catch (const testing::InvariantBroken& broken) {
    EXPECT_STREQ(broken.what(), "OpenWindowCount 5 in an error window opened over 3");
  }
}

}  // namespace
}  // namespace vantrel
