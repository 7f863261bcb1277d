#include "platform/temporary_file.h"

#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>

namespace vantrel {

TemporaryFile::TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
  sigemptyset(&ending_);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending_, signal_number);
  // Held off before the file exists, so that none comes between its making and its removal.
  pthread_sigmask(SIG_BLOCK, &ending_, &saved_mask_);
  fd_ = mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
    errno = error;
    return;
  }
  taker_ = std::thread([this] { TakeSignals(); });
}

TemporaryFile::~TemporaryFile() {
  if (fd_ < 0 && !taker_.joinable()) return;
  Close();
  if (!kept_) unlink(path_.c_str());
  done_ = true;
  // Wakes the taker's sigwait, which takes the signal (it is blocked in this thread and the
  // taker): the taker sees that the file is gone and stops. No thread is ended by it.
  pthread_kill(taker_.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  taker_.join();
  pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
}

int TemporaryFile::Close() {
  if (fd_ < 0) return 0;
  const int closed = close(fd_);
  fd_ = -1;
  return closed;
}

void TemporaryFile::TakeSignals() {
  int signal_number = 0;
  while (sigwait(&ending_, &signal_number) != 0) {
  }
  if (done_) return;
  // A rename that came first leaves nothing under the old name: the unlink then fails, harmless.
  if (!kept_) unlink(path_.c_str());
  _exit(128 + signal_number);
}

}  // namespace vantrel
