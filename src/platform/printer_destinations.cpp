#include "platform/printer_destinations.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "core/fault.h"

namespace vantrel {

namespace {

// A reader that went away must give EPIPE, not end the program by SIGPIPE.
class SigpipeIgnored {
 public:
  SigpipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~SigpipeIgnored() { sigaction(SIGPIPE, &saved_, nullptr); }
  SigpipeIgnored(const SigpipeIgnored&) = delete;
  SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

 private:
  struct sigaction saved_ {};
};

// Writes all bytes, going on after a short write; returns 0 or the error number.
int WriteAll(int fd, std::string_view bytes) {
  SigpipeIgnored sigpipe;
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;  // nothing taken and no error: the device is not taking bytes
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

void CloseDescriptor(int fd) {
  if (fd >= 0) close(fd);
}

// Runs the shell with the job on its standard input; true when it exited with status 0. Its
// output is discarded: the screen belongs to the program.
bool HandOver(const std::string& command, std::string_view job) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char sh[] = "sh";
  char dash_c[] = "-c";
  std::string command_text = command;
  char* argv[] = {sh, dash_c, command_text.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[0]);
  if (spawned != 0) {
    close(channel[1]);
    return false;
  }
  // A command that stops reading early is judged by its exit status alone.
  WriteAll(channel[1], job);
  close(channel[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int16_t PrinterFaultFor(int error_number) {
  switch (error_number) {
    case ENOSPC:
    case EDQUOT:
      return kFaultOutOfPaper;
    case ENOENT:
    case EACCES:
    case EROFS:
    case ENXIO:
    case ENODEV:
    case EBUSY:
    case EIO:
    case EPIPE:
      return kFaultDeviceFault;
    default:
      return kFaultDeviceIo;
  }
}

FilePrinter::~FilePrinter() {
  Close();
}

void FilePrinter::Close() {
  CloseDescriptor(fd_);
  fd_ = -1;
}

void FilePrinter::Write(std::string_view bytes) {
  if (fd_ < 0) {
    fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd_ < 0) RaiseFault(PrinterFaultFor(errno));
  }
  const int error = WriteAll(fd_, bytes);
  if (error != 0) {
    // Opened afresh at the next attempt: a device that was replugged gets a new descriptor.
    Close();
    RaiseFault(PrinterFaultFor(error));
  }
}

void PipePrinter::EndJob() {
  if (job_.empty()) return;
  if (!HandOver(command_, job_)) RaiseFault(kFaultDeviceFault);
  job_.clear();
}

std::unique_ptr<Printer> OpenPrinterDestination(std::string_view destination) {
  if (!destination.empty() && destination.front() == kSpoolerMark) {
    return std::make_unique<PipePrinter>(std::string(destination.substr(1)));
  }
  return std::make_unique<FilePrinter>(std::string(destination));
}

}  // namespace vantrel
