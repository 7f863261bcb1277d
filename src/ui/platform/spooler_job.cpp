#include "platform/spooler_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "core/fault.h"
#include "platform/signals_as_errors.h"

namespace vantrel {

namespace {

// A descriptor that becomes readable when the process ends, or -1 where the system has none (the
// job's end is then looked for at intervals). Through the system call itself: the C library's
// wrapper is recent (glibc 2.36), and a cross compiler's copy of its header lacks C linkage.
int ProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  return -1;
#endif
}

// Where the system gives no descriptor for a child's end, it is looked for this often.
constexpr std::chrono::milliseconds kEndCheckInterval{50};

class SpawnSettings {
 public:
  // Standard input from `input`, output and messages to /dev/null; the signals that the program
  // ignores while it prints (SIGPIPE, SIGXFSZ) back to their defaults, nothing blocked; a session
  // of its own, without a controlling terminal: /dev/tty is not the job's to write over the
  // screen, and neither the terminal's keys nor its hang-up reach the job, which finishes.
  explicit SpawnSettings(int input) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

}  // namespace

SpoolerJob::SpoolerJob(const std::string& command) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) RaiseFault(kFaultDeviceFault);
  char sh[] = "sh";
  char dash_c[] = "-c";
  std::string command_text = command;
  char* argv[] = {sh, dash_c, command_text.data(), nullptr};
  int spawned = 0;
  {
    const SpawnSettings settings(channel[0]);
    spawned = posix_spawn(&pid_, "/bin/sh", &settings.actions, &settings.attributes, argv, environ);
  }
  close(channel[0]);
  if (spawned != 0) {
    close(channel[1]);
    RaiseFault(kFaultDeviceFault);
  }
  input_ = channel[1];
  fcntl(input_, F_SETFL, fcntl(input_, F_GETFL) | O_NONBLOCK);
  pidfd_ = ProcessDescriptor(pid_);
}

SpoolerJob::~SpoolerJob() {
  CloseInput();
  if (pidfd_ >= 0) close(pidfd_);
  // Collected when it has ended already; otherwise it goes on by itself.
  Ended();
}

bool SpoolerJob::WaitForEnd(std::string_view job, const PrinterWaits& waits,
                            WaitClock::time_point deadline) {
  const SignalsAsErrors quiet;
  for (;;) {
    Feed(job);
    if (Ended()) return true;
    const WaitClock::time_point until =
        pidfd_ >= 0 ? deadline : std::min(deadline, WaitClock::now() + kEndCheckInterval);
    pollfd watched[] = {{input_, POLLOUT, 0}, {pidfd_, POLLIN, 0}};
    if (!WaitForEvents(waits, watched, until) && WaitClock::now() >= deadline) return Ended();
  }
}

bool SpoolerJob::Succeeded() const {
  return status_ && WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0;
}

void SpoolerJob::Feed(std::string_view job) {
  while (input_ >= 0) {
    // The end of its input tells the command that the job is whole.
    if (fed_ == job.size()) {
      CloseInput();
      return;
    }
    const ssize_t written = write(input_, job.data() + fed_, job.size() - fed_);
    if (written > 0) {
      fed_ += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      return;  // the pipe is full until the command reads
    } else if (!(written < 0 && errno == EINTR)) {
      // The command stopped reading: it is judged by its exit status alone.
      CloseInput();
    }
  }
}

void SpoolerJob::CloseInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

bool SpoolerJob::Ended() {
  if (ended_) return true;
  int status = 0;
  const pid_t collected = waitpid(pid_, &status, WNOHANG);
  if (collected == pid_) status_ = status;
  // A child that cannot be waited for (collected elsewhere) has ended without a known status.
  ended_ = collected == pid_ || (collected < 0 && errno != EINTR);
  return ended_;
}

}  // namespace vantrel
