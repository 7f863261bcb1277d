#pragma once
// Where the printed reports go on this system: a file or device node that each report is
// appended to, or a spooler command that takes each report as one job.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace vantrel {

inline constexpr std::string_view kDefaultPrinterPath = "vantrel.prn";
inline constexpr char kSpoolerMark = '|';

// The printer fault number for a system error: 27 when the space runs out, 25 when the
// destination cannot be opened or reports a device error, 57 for anything else.
int16_t PrinterFaultFor(int error_number);

// Appends to a file or character device, opened at the first write (created when needed), so
// that an unusable destination shows at print time. Every write goes straight to the system.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void Write(std::string_view bytes) override;

 private:
  void Close();
  std::string path_;
  int fd_ = -1;
};

// Collects a report and hands it at its end to `/bin/sh -c COMMAND` on standard input. A
// command that cannot start or exits with a non-zero status is a device fault (25); the job is
// kept, so that the next attempt hands over the whole of it again.
class PipePrinter : public Printer {
 public:
  explicit PipePrinter(std::string command) : command_(std::move(command)) {}

  void Write(std::string_view bytes) override { job_ += bytes; }
  void EndJob() override;

 private:
  std::string command_;
  std::string job_;
};

// The printer for a destination: "|COMMAND" is a spooler command, anything else a path.
std::unique_ptr<Printer> OpenPrinterDestination(std::string_view destination);

}  // namespace vantrel
