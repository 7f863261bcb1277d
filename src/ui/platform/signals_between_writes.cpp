#include "platform/signals_between_writes.h"

#include <pthread.h>
#include <unistd.h>

namespace vantrel {

SignalsBetweenWrites::SignalsBetweenWrites() {
  sigemptyset(&ending_);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending_, signal_number);
  pthread_sigmask(SIG_BLOCK, &ending_, &saved_mask_);
  taker_ = std::thread([this] { TakeSignals(); });
}

SignalsBetweenWrites::~SignalsBetweenWrites() {
  done_ = true;
  // Wakes the taker's sigwait, which takes the signal (it is blocked everywhere): the taker sees
  // that the run is over and stops. No thread is ended by it.
  pthread_kill(taker_.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  taker_.join();
  pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
}

void SignalsBetweenWrites::Whole(const std::function<void()>& write) {
  std::unique_lock piece(writing_);
  if (signalled_) {
    // The taker ends the program once the lock is free; this thread writes nothing more. The
    // signals are held off here, so pause() never returns.
    piece.unlock();
    for (;;) pause();
  }
  write();
}

void SignalsBetweenWrites::TakeSignals() {
  int signal_number = 0;
  while (sigwait(&ending_, &signal_number) != 0) {
  }
  if (done_) return;
  signalled_ = true;
  // Once the piece under way is out, no other one starts: the lock is never given back.
  [[maybe_unused]] const bool whole = writing_.try_lock_for(kLongestWait);
  _exit(128 + signal_number);
}

}  // namespace vantrel
