#pragma once
// A temporary file that is gone however the run ends: removed when this goes out of scope
// unless it was kept (renamed into place), and removed before SIGTERM, SIGINT or SIGHUP ends the
// program meanwhile (with the exit status 128 + the signal's number, as the books end).
#include <signal.h>

#include <atomic>
#include <string>
#include <thread>

namespace vantrel {

class TemporaryFile {
 public:
  // Makes the file from `pattern` ("folder/.vantrel-XXXXXX"); Made() tells whether it could be
  // and errno says why not.
  explicit TemporaryFile(std::string pattern);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool Made() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  int Descriptor() const { return fd_; }
  // The descriptor closed: its close's result.
  int Close();
  // Renamed into place: nothing is left to remove.
  void Keep() { kept_ = true; }

 private:
  void TakeSignals();

  std::string path_;
  int fd_ = -1;
  std::atomic<bool> kept_ = false;
  sigset_t ending_{};
  sigset_t saved_mask_{};
  std::atomic<bool> done_ = false;
  std::thread taker_;
};

}  // namespace vantrel
