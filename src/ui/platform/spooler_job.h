#pragma once
// One report handed to `/bin/sh -c COMMAND` on its standard input, fed and waited for without
// blocking: the wait answers signals and the screen while the command runs.
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer_waits.h"

namespace vantrel {

class SpoolerJob {
 public:
  // Starts the command with its output discarded and in a session of its own, without the
  // terminal, so that it does not disturb the screen; throws Fault(25) when it cannot start.
  explicit SpoolerJob(const std::string& command);
  // Closes the job's descriptors; a command still running is left to finish.
  ~SpoolerJob();
  SpoolerJob(const SpoolerJob&) = delete;
  SpoolerJob& operator=(const SpoolerJob&) = delete;

  // Feeds the command what it has not had of `job` (the same job at every call) and waits for
  // its end until the deadline; true when it has ended.
  bool WaitForEnd(std::string_view job, const PrinterWaits& waits, WaitClock::time_point deadline);
  // Once ended: true when the command exited with status 0.
  bool Succeeded() const;

 private:
  void Feed(std::string_view job);
  void CloseInput();
  bool Ended();

  pid_t pid_ = -1;
  int input_ = -1;  // the command's standard input, closed once the whole job is in it
  int pidfd_ = -1;  // readable once the command has ended; -1 where the system has none
  std::size_t fed_ = 0;
  bool ended_ = false;
  std::optional<int> status_;  // waitpid's status, once collected
};

}  // namespace vantrel
