#pragma once
// Watches a whole program on the test back end at every key wait: the invariants that must hold
// whatever the keys, and the place where the program waits.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/session.h"

namespace vantrel::testing {

// Where a key wait happens. The program reads keys nowhere else.
enum class Place {
  Form,          // the field editor of the data-entry form
  Viewer,        // the table, more pages to come
  LastPage,      // the table's last page: any key opens the print menu
  PrintMenu,     // waiting for a report key
  Comparison,    // "Print Comparison as part of Header ?"
  ExitQuestion,  // "Exit to DOS ?"
  DataError,     // the data-error window's pause
  DeviceError,   // the device-error window's wait
  Unknown,
};
inline constexpr int kPlaceCount = static_cast<int>(Place::Unknown) + 1;
const char* PlaceName(Place place);
Place PlaceOf(const Program& program, const TextScreen& screen);

// The first broken invariant: thrown from the key wait, so the session stops where it broke.
struct InvariantBroken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Checks at every key wait of the session (installs the console's on_wait); from the first wait
// on it also sees every call of the active error handler.
class SessionWatch {
 public:
  explicit SessionWatch(Session& session);
  SessionWatch(const SessionWatch&) = delete;
  SessionWatch& operator=(const SessionWatch&) = delete;

  // Called after the checks of every wait passed, with the place of the wait.
  std::function<void(Place, std::chrono::milliseconds timeout)> after_check;

  int waits = 0;
  std::array<int, kPlaceCount> waits_at{};  // by place
  int handler_calls = 0;

 private:
  void Check(const TextScreen& screen, std::chrono::milliseconds timeout);
  void WatchErrorHandler();

  Session& session_;
  bool handlerWatched_ = false;
  // For each handler call in progress: the open windows before it and the handler's kind.
  struct HandlerCall {
    int16_t windows_before;
    ErrorHandlerKind kind;
  };
  std::vector<HandlerCall> calls_;
};

// A key script as data: keys and timed-pause markers, in the order the console takes them.
struct ScriptItem {
  bool time_passes = false;
  Key key;
};
using KeyScript = std::vector<ScriptItem>;

void Feed(ScriptedConsole& console, const KeyScript& script);
// The script as ScriptedConsole calls, ready to paste into a regression test.
std::string ScriptSource(const KeyScript& script);

}  // namespace vantrel::testing
