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

// Appends each report to a file or character device, opened at the report's first write
// (created when needed) and closed at its end, so that an unusable destination shows at print
// time and a file that was deleted or replaced since gets the next report. Every write goes
// straight to the system; a FIFO or device that does not take it is waited for in poll.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path, PrinterWaits waits = {})
      : path_(std::move(path)), waits_(std::move(waits)) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void Write(std::string_view bytes, std::size_t& sent) override;
  void EndJob() override;
  void CancelJob() override;

 private:
  void Open();
  int Close();  // 0, or the error of a close that failed
  void ForgetReport();
  std::string path_;
  PrinterWaits waits_;
  int fd_ = -1;
  bool reopen_ = false;  // the last write failed: the next attempt opens the path afresh
  bool in_report_ = false;
  // A regular file's length at the report's first line, while the report goes to that file.
  std::optional<off_t> length_before_;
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
  void CancelJob() override;

 private:
  std::string command_;
  PrinterWaits waits_;
  std::string job_;
  std::optional<SpoolerJob> running_;
};

// The printer for a destination: "|COMMAND" is a spooler command, anything else a path.
std::unique_ptr<Printer> OpenPrinterDestination(std::string_view destination,
                                                const PrinterWaits& waits = {});

}  // namespace vantrel
