#pragma once
// SIGTERM, SIGINT and SIGHUP during a run that writes its output in whole pieces, such as the
// rows of a loan book: the program ends between two pieces, never inside one, with the exit
// status 128 + the signal's number.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace vantrel {

class SignalsBetweenWrites {
 public:
  // Holds the three signals off in the calling thread and in every thread it starts from now
  // on; a thread of its own takes them.
  SignalsBetweenWrites();
  // The signals act as before again; one that came meanwhile acts now.
  ~SignalsBetweenWrites();
  SignalsBetweenWrites(const SignalsBetweenWrites&) = delete;
  SignalsBetweenWrites& operator=(const SignalsBetweenWrites&) = delete;

  // Runs `write` to its end before a signal that comes meanwhile ends the program. `write`
  // must leave nothing of its piece in a buffer.
  void Whole(const std::function<void()>& write);

  // A piece that a reader does not take within this long after the signal is not waited for
  // longer: a reader that stopped reading does not keep the program alive.
  static constexpr std::chrono::seconds kLongestWait{5};

 private:
  void TakeSignals();

  sigset_t ending_{};
  sigset_t saved_mask_{};
  std::timed_mutex writing_;
  std::atomic<bool> done_ = false;
  // A signal was taken: no piece starts any more. A writer that writes piece after piece would
  // otherwise take the lock again before the taker, which waits for it, ever got it.
  std::atomic<bool> signalled_ = false;
  std::thread taker_;
};

}  // namespace vantrel
