#include "platform/printer_destinations.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/fault.h"
#include "platform/signals_as_errors.h"

namespace vantrel {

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
    case EAGAIN:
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

void FilePrinter::Open() {
  // Without blocking: a FIFO without a reader answers ENXIO at once, and a device or FIFO that
  // takes no more is waited for in poll, where signals are answered.
  fd_ =
      open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) RaiseFault(PrinterFaultFor(errno));
  struct stat opened {};
  if (!in_report_ && fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode)) {
    length_before_ = opened.st_size;
  }
  in_report_ = true;
}

int FilePrinter::Close() {
  int error = 0;
  // Linux has closed the descriptor even when close was interrupted.
  if (fd_ >= 0 && close(fd_) != 0 && errno != EINTR) error = errno;
  fd_ = -1;
  return error;
}

void FilePrinter::ForgetReport() {
  reopen_ = false;
  in_report_ = false;
  length_before_.reset();
}

void FilePrinter::Write(std::string_view bytes, std::size_t& sent) {
  if (reopen_) {
    // A device that was replugged gets a new descriptor; the report may now go to another file.
    Close();
    length_before_.reset();
    reopen_ = false;
  }
  if (fd_ < 0) Open();
  const SignalsAsErrors quiet;
  WaitClock::time_point deadline = WaitDeadline(waits_.stall_limit);
  while (sent < bytes.size()) {
    const ssize_t written = write(fd_, bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
      deadline = WaitDeadline(waits_.stall_limit);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd watched[] = {{fd_, POLLOUT, 0}};
      // No progress within the limit: the descriptor stays open and the next attempt goes on.
      if (!WaitForEvents(waits_, watched, deadline)) RaiseFault(kFaultDeviceFault);
      continue;
    }
    // Nothing taken and no error: the device is not taking bytes.
    const int error = written == 0 ? EIO : errno;
    reopen_ = true;
    RaiseFault(PrinterFaultFor(error));
  }
}

void FilePrinter::EndJob() {
  // Some file systems (NFS, a quota) tell of a lost write only when the file is closed.
  const int error = Close();
  ForgetReport();
  if (error != 0) RaiseFault(PrinterFaultFor(error));
}

void FilePrinter::CancelJob() {
  if (length_before_ && fd_ >= 0) {
    // Nothing to do when it fails: the file keeps what did go out.
    [[maybe_unused]] const int cut = ftruncate(fd_, *length_before_);
  }
  Close();
  ForgetReport();
}

void PipePrinter::Write(std::string_view bytes, std::size_t& sent) {
  job_ += bytes.substr(sent);
  sent = bytes.size();
}

void PipePrinter::EndJob() {
  if (!running_) {
    if (job_.empty()) return;
    running_.emplace(command_);
  }
  // Still running at the limit: the next attempt waits for the same job, never a second one.
  if (!running_->WaitForEnd(job_, waits_, WaitDeadline(waits_.job_limit))) {
    RaiseFault(kFaultDeviceFault);
  }
  const bool succeeded = running_->Succeeded();
  running_.reset();
  if (!succeeded) RaiseFault(kFaultDeviceFault);
  job_.clear();
}

void PipePrinter::CancelJob() {
  // A job still running is left to finish; the next one starts a command of its own.
  running_.reset();
  job_.clear();
}

std::unique_ptr<Printer> OpenPrinterDestination(std::string_view destination,
                                                const PrinterWaits& waits) {
  if (!destination.empty() && destination.front() == kSpoolerMark) {
    return std::make_unique<PipePrinter>(std::string(destination.substr(1)), waits);
  }
  return std::make_unique<FilePrinter>(std::string(destination), waits);
}

}  // namespace vantrel
