#include "terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vantrel::terminal {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile sig_atomic_t ending_signal = 0;
int wake_pipe[2] = {-1, -1};
void (*restore_terminal)() = nullptr;
struct sigaction previous_actions[NSIG];

void OnEndingSignal(int signal_number) {
  const int saved_errno = errno;
  if (ending_signal == 0) ending_signal = signal_number;
  // A full pipe already wakes the wait; nothing is lost when this write fails.
  [[maybe_unused]] const ssize_t written = write(wake_pipe[1], "", 1);
  errno = saved_errno;
}

void OnCrashSignal(int signal_number, siginfo_t* info, void*) {
  if (restore_terminal != nullptr) restore_terminal();
  sigaction(signal_number, &previous_actions[signal_number], nullptr);
  // A signal sent by a process (abort, kill) is sent again to the previous handler; a fault of
  // an instruction recurs by itself when the handler returns, with its full report.
  if (info->si_code <= 0) raise(signal_number);
}

void Install(int signal_number, struct sigaction& action) {
  sigaction(signal_number, &action, &previous_actions[signal_number]);
}

}  // namespace

void CatchSignals(void (*restore)()) {
  restore_terminal = restore;
  ending_signal = 0;
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;

  struct sigaction ending {};
  ending.sa_handler = OnEndingSignal;
  sigemptyset(&ending.sa_mask);
  ending.sa_flags = SA_RESTART;
  for (const int signal_number : kEndingSignals) Install(signal_number, ending);

  struct sigaction crash {};
  crash.sa_sigaction = OnCrashSignal;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_SIGINFO | SA_RESETHAND;
  for (const int signal_number : kCrashSignals) Install(signal_number, crash);
}

void ReleaseSignals() {
  for (const int signal_number : kEndingSignals) {
    sigaction(signal_number, &previous_actions[signal_number], nullptr);
  }
  for (const int signal_number : kCrashSignals) {
    sigaction(signal_number, &previous_actions[signal_number], nullptr);
  }
  for (int& descriptor : wake_pipe) {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
  }
  restore_terminal = nullptr;
}

int EndingSignalDescriptor() {
  return wake_pipe[0];
}

int EndingSignal() {
  return ending_signal;
}

}  // namespace vantrel::terminal
