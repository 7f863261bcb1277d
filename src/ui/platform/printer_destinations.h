#pragma once
// Where the printed reports go on this system: a file or device node that each report is
// appended to, or a spooler command that takes each report as one job.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/printer_waits.h"
#include "platform/spooler_job.h"

namespace vantrel {

inline constexpr std::string_view kDefaultPrinterPath = "vantrel.prn";
inline constexpr char kSpoolerMark = '|';

// The printer fault number for a system error: 27 when the space runs out, 25 when the
// destination cannot be opened, is not ready or reports a device error, 57 for anything else.
int16_t PrinterFaultFor(int error_number);

// What a printer fault means, in the words of the system error behind it where the fault's own
// words would say less ("file-size limit reached (fault 57)"), else as NamedFault says it.
std::string PrinterFaultWords(int16_t fault, int error_number);

// Appends each report to a file or character device, opened at the report's first write
// (created when needed) and closed at its end, so that an unusable destination shows at print
// time and a file that was deleted or replaced since gets the next report. Every write goes
// straight to the system; a FIFO or device that does not take it is waited for in poll.
//
// A regular file may be shared with other programs: the report holds an advisory write lock on
// the whole file (fcntl) from its first write to its end, so that two Vantrel processes never
// mix their lines. With a limit to its waits, a lock held elsewhere for longer than the stall
// limit is the device fault, as a printer that does not take bytes is.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path, PrinterWaits waits = {})
      : path_(std::move(path)), waits_(std::move(waits)) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void Write(std::string_view bytes, std::size_t& sent) override;
  void EndJob() override;
  // A whole report at once, as the command line prints it: on a regular file its length is
  // reserved under the lock first (the file-size limit, then the space), so that a refusal
  // leaves the file as it was, and it then goes out in one write. A device or FIFO takes it as
  // Write sends it.
  void AppendReport(std::string_view report);
  // Cuts a regular file back to where this report's bytes begin, but only when the file ends
  // where the report left it and no one else has it open, so that no one can append meanwhile:
  // bytes that anyone else wrote stay, and so then do the report's. True when nothing of the
  // report stays at the destination.
  bool CancelJob();
  // The system's error behind the last fault raised, 0 when there was none.
  int last_error() const { return last_error_; }

 private:
  void Open();
  void Lock();
  void Reserve(std::size_t length);
  void Wrote(std::size_t count);
  bool TakeBackOwnBytes();
  [[noreturn]] void RaiseSystemFault(int error_number);
  int Close();  // 0, or the error of a close that failed
  void ForgetReport();
  std::string path_;
  PrinterWaits waits_;
  int fd_ = -1;
  int last_error_ = 0;
  bool reopen_ = false;  // the last write failed: the next attempt opens the path afresh
  // A regular file's place of the report's latest bytes that no one else's bytes follow: from
  // `start` to `end`, in the file `device`/`inode`.
  struct OwnBytes {
    dev_t device = 0;
    ino_t inode = 0;
    off_t start = 0;
    off_t end = 0;
  };
  std::optional<OwnBytes> own_;
  // Bytes of the report went where they cannot be taken back: a device or FIFO, or before the
  // bytes of another writer, or into a file replaced since.
  bool stranded_ = false;
};

// Collects a report and hands it at its end to `/bin/sh -c COMMAND` on standard input. A
// command that cannot start or exits with a non-zero status is a device fault (25); the job is
// kept, so that the next attempt hands over the whole of it again. A command still running at
// the job limit is a device fault too, and the next attempt waits for it again.
class PipePrinter : public Printer {
 public:
  explicit PipePrinter(std::string command, PrinterWaits waits = {})
      : command_(std::move(command)), waits_(std::move(waits)) {}

  void Write(std::string_view bytes, std::size_t& sent) override;
  void EndJob() override;
  // Drops the job; true when no command was handed it.
  bool CancelJob();

 private:
  std::string command_;
  PrinterWaits waits_;
  std::string job_;
  std::optional<SpoolerJob> running_;
};

// The printer for a destination: "|COMMAND" is a spooler command, anything else a path.
std::unique_ptr<Printer> OpenPrinterDestination(std::string_view destination,
                                                const PrinterWaits& waits = {});

// Why a whole report did not reach its destination.
struct ReportFailure {
  int16_t fault = 0;
  int error_number = 0;     // the system's error behind the fault, 0 when there is none
  bool incomplete = false;  // bytes of the report stay at the destination
};
// The whole report as one job at the destination, or nothing of it where that can be had: a
// regular file gets it as AppendReport writes it and is cut back as CancelJob can. The waits
// have no limit, and the signals keep their default actions.
std::optional<ReportFailure> PrintWholeReport(std::string_view destination,
                                              std::string_view report);
// "printer out of paper (fault 27)", and "; the report there is incomplete" when it is.
std::string ReportFailureWords(const ReportFailure& failure);

}  // namespace vantrel
