/*
 * Turns poll into a wait with a fixed end that an ending signal can cut short. WaitDeadline sets
 * that end once, and WaitForEvents then sleeps in slices against it, so wake-ups without an event
 * never lengthen the wait. Between slices it checks for the signal and runs the caller's callback,
 * either of which may leave by an exception.
 */
#include "platform/printer_waits.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/fault.h"
#include "platform/platform.h"

namespace vantrel {

namespace {

using namespace std::chrono;

// How long a wait goes without letting the outside world be answered.
constexpr milliseconds kAnswerInterval{100};

void EndOnSignal(const PrinterWaits& waits) {
  if (waits.ending_signal == nullptr) return;
  if (const int signal_number = waits.ending_signal()) throw ProgramExit(128 + signal_number);
}

}  // namespace

WaitClock::time_point WaitDeadline(milliseconds limit) {
  return limit.count() < 0 ? WaitClock::time_point::max() : WaitClock::now() + limit;
}

bool WaitForEvents(const PrinterWaits& waits, std::span<pollfd> watched,
                   WaitClock::time_point deadline) {
  // Works on a copy with one more entry, so that the ending descriptor wakes poll too; poll skips
  // it when it is -1.
  std::vector<pollfd> polled(watched.begin(), watched.end());
  const int ending = waits.ending_descriptor != nullptr ? waits.ending_descriptor() : -1;
  polled.push_back(pollfd{ending, POLLIN, 0});
  for (;;) {
    EndOnSignal(waits);
    const WaitClock::time_point now = WaitClock::now();
    if (now >= deadline) return false;
    // The cast rounds down: with 0.4 ms left it gives 0, and poll would spin until the deadline,
    // so one millisecond is added.
    milliseconds left = duration_cast<milliseconds>(deadline - now) + milliseconds(1);
    if (waits.keep_answering) left = std::min(left, kAnswerInterval);
    // Not restarted after a signal's handler: a signal such as a resize wakes the wait as well.
    const int timeout = static_cast<int>(std::min<milliseconds::rep>(left.count(), 1 << 30));
    const int ready = poll(polled.data(), polled.size(), timeout);
    if (ready < 0 && errno != EINTR) RaiseFault(kFaultDeviceIo);
    EndOnSignal(waits);
    if (waits.keep_answering) waits.keep_answering();
    // A timeout or an interrupted poll goes round again, and the deadline check at the top
    // decides.
    if (ready <= 0) continue;
    bool any = false;
    for (std::size_t i = 0; i < watched.size(); ++i) {
      watched[i].revents = polled[i].revents;
      any = any || polled[i].revents != 0;
    }
    if (any) return true;
  }
}

}  // namespace vantrel
