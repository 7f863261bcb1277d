#pragma once
// How a printer destination waits for a device, a FIFO's reader or a spooler job: bounded, so
// that the device-error window can tell the user, and answering the outside world meanwhile.
#include <poll.h>

#include <chrono>
#include <functional>
#include <span>

namespace vantrel {

struct PrinterWaits {
  // A file, device or FIFO that takes no byte for this long raises the device fault; the next
  // attempt waits again where the write stopped. Negative: no limit.
  std::chrono::milliseconds stall_limit{-1};
  // A spooler job still running after this long raises the device fault; the next attempt waits
  // for the same job again. Negative: no limit.
  std::chrono::milliseconds job_limit{-1};
  // Readable once an ending signal has arrived, and that signal (0 while none has): a wait that
  // sees one ends the program with ProgramExit(128 + the signal). Left empty where the signals
  // keep their default actions.
  int (*ending_descriptor)() = nullptr;
  int (*ending_signal)() = nullptr;
  // Runs at every wake-up of a wait, and at least every 100 ms, so that the screen answers a
  // resize and a typed Ctrl-C or a closed terminal still ends the program; may throw.
  std::function<void()> keep_answering;
};

// The interactive program's limits: the window after 5 s without progress, or after 30 s of a
// spooler job that has not finished.
inline constexpr std::chrono::milliseconds kStallLimit{5000};
inline constexpr std::chrono::milliseconds kJobLimit{30000};

using WaitClock = std::chrono::steady_clock;

// The end of a wait of `limit` from now; never for a negative limit.
WaitClock::time_point WaitDeadline(std::chrono::milliseconds limit);

// Waits until one of `watched` (poll's entries; negative descriptors are left out) has an event
// or the deadline has passed; true when one has, its `revents` set. Throws ProgramExit(128 + N)
// as soon as an ending signal arrives.
bool WaitForEvents(const PrinterWaits& waits, std::span<pollfd> watched,
                   WaitClock::time_point deadline);

}  // namespace vantrel
