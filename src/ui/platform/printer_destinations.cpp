#include "platform/printer_destinations.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "core/fault.h"
#include "core/fault_words.h"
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

std::string PrinterFaultWords(int16_t fault, int error_number) {
  // The one error of fault 57 that a user can name and undo: `ulimit -f`, or a file system's
  // largest file.
  if (error_number == EFBIG) return FaultInOtherWords("file-size limit reached", fault);
  return NamedFault(fault);
}

FilePrinter::~FilePrinter() {
  Close();
}

void FilePrinter::Open() {
  // Without blocking: a FIFO without a reader answers ENXIO at once, and a device or FIFO that
  // takes no more is waited for in poll, where signals are answered.
  fd_ =
      open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) RaiseSystemFault(errno);
  struct stat opened {};
  if (fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  Lock();
  // The length once the lock is ours: what other processes wrote before stays before the report.
  if (fstat(fd_, &opened) != 0) return;
  const bool same_run = own_ && own_->device == opened.st_dev && own_->inode == opened.st_ino &&
                        own_->end == opened.st_size;
  if (same_run) return;
  // A file opened again part of the way through a report: its earlier bytes stay where they are.
  if (own_ && own_->end > own_->start) stranded_ = true;
  own_ = OwnBytes{opened.st_dev, opened.st_ino, opened.st_size, opened.st_size};
}

void FilePrinter::Lock() {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // from the start, length 0: the whole file however long it grows
  // An open file description's lock, not the process's: it is released with this descriptor
  // alone, and two printers of one process exclude each other as well.
  if (waits_.stall_limit.count() < 0) {
    while (fcntl(fd_, F_OFD_SETLKW, &whole) != 0) {
      if (errno != EINTR) return;  // a file system without locks still takes the report
    }
    return;
  }
  const WaitClock::time_point deadline = WaitDeadline(waits_.stall_limit);
  while (fcntl(fd_, F_OFD_SETLK, &whole) != 0) {
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return;
    if (WaitClock::now() >= deadline) {
      Close();
      last_error_ = 0;
      RaiseFault(kFaultDeviceFault);
    }
    // No descriptor tells of a released lock: look again every few milliseconds.
    constexpr std::chrono::milliseconds kLockRetry{20};
    WaitForEvents(waits_, {}, std::min(deadline, WaitClock::now() + kLockRetry));
  }
}

// `count` bytes went out: with O_APPEND they end where the descriptor's offset now is.
void FilePrinter::Wrote(std::size_t count) {
  if (!own_) {
    stranded_ = true;  // a device or FIFO keeps what it took
    return;
  }
  const off_t after = lseek(fd_, 0, SEEK_CUR);
  if (after < 0) {
    stranded_ = true;
    return;
  }
  const off_t began = after - static_cast<off_t>(count);
  if (began != own_->end) {
    // Another writer that does not lock came in between: the report's bytes before stay.
    if (own_->end > own_->start) stranded_ = true;
    own_->start = began;
  }
  own_->end = after;
}

// The report's length past the file's end, checked before a byte of it is written: a write the
// file-size limit would cut short is refused as the write would be refused there (EFBIG), and
// the space is allocated without changing the length, so that the write cannot run out of it.
// Another writer that takes no lock may still append meanwhile and move the report past the
// reserved bytes; the write then fails as before, and CancelJob takes back what it can.
void FilePrinter::Reserve(std::size_t length) {
  struct stat now {};
  if (length == 0 || fstat(fd_, &now) != 0) return;
  rlimit file_size{};
  if (getrlimit(RLIMIT_FSIZE, &file_size) == 0 && file_size.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(now.st_size) + length > file_size.rlim_cur) {
    RaiseSystemFault(EFBIG);
  }
  int reserved = 0;
  do {
    reserved = fallocate(fd_, FALLOC_FL_KEEP_SIZE, now.st_size, static_cast<off_t>(length));
  } while (reserved != 0 && errno == EINTR);
  // A file system that cannot reserve (NFS before 4.2, some FUSE ones) still takes the write.
  if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS) RaiseSystemFault(errno);
}

void FilePrinter::RaiseSystemFault(int error_number) {
  last_error_ = error_number;
  RaiseFault(PrinterFaultFor(error_number));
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
  own_.reset();
  stranded_ = false;
}

void FilePrinter::Write(std::string_view bytes, std::size_t& sent) {
  if (reopen_) {
    // A device that was replugged gets a new descriptor; the report may now go to another file.
    Close();
    reopen_ = false;
  }
  if (fd_ < 0) Open();
  const SignalsAsErrors quiet;
  WaitClock::time_point deadline = WaitDeadline(waits_.stall_limit);
  while (sent < bytes.size()) {
    const ssize_t written = write(fd_, bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
      Wrote(static_cast<std::size_t>(written));
      deadline = WaitDeadline(waits_.stall_limit);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd watched[] = {{fd_, POLLOUT, 0}};
      // No progress within the limit: the descriptor stays open and the next attempt goes on.
      if (!WaitForEvents(waits_, watched, deadline)) {
        last_error_ = 0;
        RaiseFault(kFaultDeviceFault);
      }
      continue;
    }
    // Nothing taken and no error: the device is not taking bytes.
    const int error = written == 0 ? EIO : errno;
    reopen_ = true;
    RaiseSystemFault(error);
  }
}

void FilePrinter::AppendReport(std::string_view report) {
  if (fd_ < 0) Open();
  if (own_) Reserve(report.size());
  std::size_t sent = 0;
  Write(report, sent);
}

void FilePrinter::EndJob() {
  // Some file systems (NFS, a quota) tell of a lost write only when the file is closed.
  const int error = Close();
  ForgetReport();
  if (error != 0) RaiseSystemFault(error);
}

bool FilePrinter::CancelJob() {
  bool removed = !stranded_;
  if (own_ && own_->end > own_->start && !TakeBackOwnBytes()) removed = false;
  Close();
  ForgetReport();
  return removed;
}

// The lock keeps other Vantrel reports out, but a writer that takes none (a shell's >>) may
// append between a look at the length and the cut. A write lease closes that gap: the system
// grants it only while no other descriptor has the file open, and holds back anyone who opens
// it until the lease is given back. Without one (someone has the file open, the file is not
// ours, a file system without leases) the report's bytes stay.
bool FilePrinter::TakeBackOwnBytes() {
  if (fd_ < 0) return false;
  // The system tells a lease holder of an open that waits for it by a signal, SIGIO unless
  // another is set, whose default action would end the program: SIGURG's is to ignore it.
  if (fcntl(fd_, F_SETSIG, SIGURG) != 0 || fcntl(fd_, F_SETLEASE, F_WRLCK) != 0) return false;
  struct stat now {};
  const bool taken_back =
      fstat(fd_, &now) == 0 && now.st_size == own_->end && ftruncate(fd_, own_->start) == 0;
  fcntl(fd_, F_SETLEASE, F_UNLCK);
  return taken_back;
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

bool PipePrinter::CancelJob() {
  // A job still running is left to finish; the next one starts a command of its own.
  const bool handed_over = running_.has_value();
  running_.reset();
  job_.clear();
  return !handed_over;
}

std::unique_ptr<Printer> OpenPrinterDestination(std::string_view destination,
                                                const PrinterWaits& waits) {
  if (!destination.empty() && destination.front() == kSpoolerMark) {
    return std::make_unique<PipePrinter>(std::string(destination.substr(1)), waits);
  }
  return std::make_unique<FilePrinter>(std::string(destination), waits);
}

std::optional<ReportFailure> PrintWholeReport(std::string_view destination,
                                              std::string_view report) {
  if (!destination.empty() && destination.front() == kSpoolerMark) {
    PipePrinter spooler{std::string(destination.substr(1))};
    try {
      std::size_t sent = 0;
      spooler.Write(report, sent);
      spooler.EndJob();
    } catch (const Fault& fault) {
      return ReportFailure{fault.number, 0, !spooler.CancelJob()};
    }
    return std::nullopt;
  }
  FilePrinter file{std::string(destination)};
  try {
    file.AppendReport(report);
    file.EndJob();
  } catch (const Fault& fault) {
    return ReportFailure{fault.number, file.last_error(), !file.CancelJob()};
  }
  return std::nullopt;
}

std::string ReportFailureWords(const ReportFailure& failure) {
  return PrinterFaultWords(failure.fault, failure.error_number) +
         (failure.incomplete ? "; the report there is incomplete" : "");
}

}  // namespace vantrel
