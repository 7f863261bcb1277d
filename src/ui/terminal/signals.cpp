#include "terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vantrel::terminal {

namespace {

// Every signal whose default action ends the process and that is no fault of the program:
// recorded, so that the program ends in order with the terminal given back. SIGKILL and SIGSTOP
// cannot be caught; the real-time signals, SIGRTMIN to SIGRTMAX, are added in a loop.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                 SIGABRT, SIGTRAP, SIGSYS, SIGXCPU};
// The kernel raises these for the program's own write to a pipe without a reader or past the
// file size limit: ignored there, so that the write fails with EPIPE or EFBIG and the printer
// reports it. Sent by another process, they end the program like the ending signals. Not
// SIG_IGN, which a spooler's shell would inherit.
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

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

// The kernel's own signal for a write looks like one the process sent itself.
void OnWriteSignal(int signal_number, siginfo_t* info, void*) {
  if (info->si_code == SI_USER && info->si_pid == getpid()) return;
  OnEndingSignal(signal_number);
}

bool IsInstructionFault(int signal_number) {
  return signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE ||
         signal_number == SIGILL;
}

void OnCrashSignal(int signal_number, siginfo_t* info, void*) {
  if (restore_terminal != nullptr) restore_terminal();
  sigaction(signal_number, &previous_actions[signal_number], nullptr);
  // A fault of an instruction recurs by itself when the handler returns, with its full report;
  // anything else (sent by a process, or a limit such as SIGXCPU) is raised again.
  if (!IsInstructionFault(signal_number) || info->si_code <= 0) raise(signal_number);
}

template <typename Each>
void ForEachEndingSignal(Each each) {
  for (const int signal_number : kEndingSignals) each(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    each(signal_number);
  }
}

void Install(int signal_number, struct sigaction& action) {
  sigaction(signal_number, &action, &previous_actions[signal_number]);
}

void Release(int signal_number) {
  sigaction(signal_number, &previous_actions[signal_number], nullptr);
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
  ForEachEndingSignal([&](int signal_number) { Install(signal_number, ending); });

  struct sigaction write_failure {};
  write_failure.sa_sigaction = OnWriteSignal;
  sigemptyset(&write_failure.sa_mask);
  write_failure.sa_flags = SA_SIGINFO | SA_RESTART;
  for (const int signal_number : kWriteSignals) Install(signal_number, write_failure);

  struct sigaction crash {};
  crash.sa_sigaction = OnCrashSignal;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_SIGINFO | SA_RESETHAND;
  for (const int signal_number : kCrashSignals) Install(signal_number, crash);
}

void ReleaseSignals() {
  ForEachEndingSignal(Release);
  for (const int signal_number : kWriteSignals) Release(signal_number);
  for (const int signal_number : kCrashSignals) Release(signal_number);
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
