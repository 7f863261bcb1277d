// Destinations that make the program wait: a FIFO without a reader or whose reader stops, and a
// spooler job that runs long. Each wait is bounded by its limit, goes on where it stopped after
// the fault, keeps the outside world answered and ends at once on an ending signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "core/fault.h"
#include "platform/platform.h"
#include "platform/printer_destinations.h"
#include "support/fault_of.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// An ending signal as the terminal reports it: the signal's number, then a byte in a pipe.
int ending_pipe[2] = {-1, -1};
std::atomic<int> ending_signal{0};
int EndingDescriptor() {
  return ending_pipe[0];
}
int EndingSignalNumber() {
  return ending_signal.load();
}

using testing::FaultOf;
using testing::FileText;

// The process id that a job wrote into the file as one line; none until the line is whole.
std::optional<pid_t> PidIn(const fs::path& file) {
  const std::string text = FileText(file);
  char* end = nullptr;
  const long pid = std::strtol(text.c_str(), &end, 10);
  if (pid <= 0 || *end != '\n') return std::nullopt;
  return static_cast<pid_t>(pid);
}

// Numbered lines, so that a doubled or lost piece shows.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + " of the report\r\n";
  return text;
}

class PrinterWait : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe2(ending_pipe, O_CLOEXEC), 0);
    ending_signal = 0;
  }
  void TearDown() override {
    if (signaller_.joinable()) signaller_.join();
    for (int& end : ending_pipe) close(end);
    if (reader_ >= 0) close(reader_);
    if (!job_pid_file_.empty()) {
      if (const std::optional<pid_t> job = PidIn(job_pid_file_)) kill(*job, SIGKILL);
    }
  }

  PrinterWaits Waits(std::chrono::milliseconds stall, std::chrono::milliseconds job) {
    PrinterWaits waits;
    waits.stall_limit = stall;
    waits.job_limit = job;
    waits.ending_descriptor = EndingDescriptor;
    waits.ending_signal = EndingSignalNumber;
    waits.keep_answering = [this] { ++answered_; };
    return waits;
  }

  // SIGTERM arrives after the delay, as the terminal's handler records it.
  void TerminateAfter(std::chrono::milliseconds delay) {
    signaller_ = std::thread([delay] {
      std::this_thread::sleep_for(delay);
      ending_signal = SIGTERM;
      [[maybe_unused]] const ssize_t written = write(ending_pipe[1], "", 1);
    });
  }

  // A FIFO with a reader that holds it open and reads nothing; the pipe takes 4096 bytes.
  fs::path StalledFifo() {
    const fs::path path = dir_ / "fifo";
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(reader_, 0);
    EXPECT_EQ(fcntl(reader_, F_SETPIPE_SZ, 4096), 4096);
    return path;
  }

  // Everything the FIFO's reader gets until the writer closes it.
  std::string ReadUntilClosed() {
    std::string received;
    char buffer[4096];
    for (;;) {
      pollfd readable{reader_, POLLIN, 0};
      poll(&readable, 1, 5000);
      const ssize_t got = read(reader_, buffer, sizeof buffer);
      if (got > 0) {
        received.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EAGAIN) {
        return received;
      }
    }
  }

  // The status of the ProgramExit that the call ends with, or -1.
  template <class Call>
  int ExitStatusOf(Call&& call) {
    try {
      call();
    } catch (const ProgramExit& stop) {
      return stop.status;
    }
    return -1;
  }

  const testing::TemporaryFolder folder_{"vantrel-wait"};
  const fs::path dir_ = folder_.path();
  // A job left running writes its process id here, to be killed at the end however the test ends.
  fs::path job_pid_file_;
  int reader_ = -1;
  int answered_ = 0;
  std::thread signaller_;
};

TEST_F(PrinterWait, AFifoWithoutAReaderIsADeviceFaultAtOnceAndTheRetryReachesTheReader) {
  const fs::path path = dir_ / "fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  FilePrinter printer(path.string(), Waits(5s, 30s));
  const std::string report = NumberedLines(3);
  std::size_t sent = 0;
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(FaultOf([&] { printer.Write(report, sent); }), kFaultDeviceFault);
  EXPECT_LT(Clock::now() - start, 1s) << "no reader: the open answers at once";
  EXPECT_EQ(sent, 0u);

  reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader_, 0);
  EXPECT_EQ(FaultOf([&] { printer.Write(report, sent); }), 0);
  printer.EndJob();
  EXPECT_EQ(ReadUntilClosed(), report);
}

TEST_F(PrinterWait, AFifoWhoseReaderStopsIsADeviceFaultAtTheLimitAndTheRetryGoesOnWhereItStopped) {
  const fs::path path = StalledFifo();
  FilePrinter printer(path.string(), Waits(300ms, 30s));
  const std::string report = NumberedLines(1000);  // far more than the pipe holds
  std::size_t sent = 0;
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(FaultOf([&] { printer.Write(report, sent); }), kFaultDeviceFault);
  const Clock::duration waited = Clock::now() - start;
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 2s);
  EXPECT_GT(sent, 0u);
  EXPECT_LT(sent, report.size());
  EXPECT_GE(answered_, 2) << "the outside world is answered at least every 100 ms";

  // The reader goes on: the rest follows what went out, nothing twice.
  std::string received;
  std::thread reading([&] { received = ReadUntilClosed(); });
  EXPECT_EQ(FaultOf([&] { printer.Write(report, sent); }), 0);
  EXPECT_EQ(sent, report.size());
  printer.EndJob();
  reading.join();
  EXPECT_EQ(received, report);
}

// A character device that stops taking bytes, as an offline printer does: here a terminal whose
// other side reads nothing.
TEST_F(PrinterWait, ADeviceThatTakesNothingIsADeviceFaultAtTheLimit) {
  const int other_side = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(other_side, 0);
  ASSERT_EQ(grantpt(other_side), 0);
  ASSERT_EQ(unlockpt(other_side), 0);
  FilePrinter printer(ptsname(other_side), Waits(300ms, 30s));
  const std::string report = NumberedLines(40000);  // far more than a terminal buffers
  std::size_t sent = 0;
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(FaultOf([&] { printer.Write(report, sent); }), kFaultDeviceFault);
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_GT(sent, 0u);
  EXPECT_LT(sent, report.size());
  printer.EndJob();
  close(other_side);
}

TEST_F(PrinterWait, AnEndingSignalEndsAStalledWriteAtOnce) {
  const fs::path path = StalledFifo();
  FilePrinter printer(path.string(), Waits(10s, 30s));
  const std::string report = NumberedLines(1000);
  std::size_t sent = 0;
  TerminateAfter(200ms);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(ExitStatusOf([&] { printer.Write(report, sent); }), 128 + SIGTERM);
  EXPECT_LT(Clock::now() - start, 1s);
}

TEST_F(PrinterWait, AnEndingSignalEndsTheWaitForASpoolerJobAndLeavesTheJobRunning) {
  job_pid_file_ = dir_ / "pid";
  PipePrinter printer("echo $$ > '" + job_pid_file_.string() + "'; exec sleep 30", Waits(5s, 30s));
  std::size_t sent = 0;
  printer.Write(NumberedLines(2), sent);
  TerminateAfter(300ms);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(ExitStatusOf([&] { printer.EndJob(); }), 128 + SIGTERM);
  EXPECT_LT(Clock::now() - start, 1s);
  const std::optional<pid_t> job = PidIn(job_pid_file_);
  ASSERT_TRUE(job) << "no process id in '" << FileText(job_pid_file_) << "'";
  EXPECT_EQ(kill(*job, 0), 0) << "the job is left to finish";
}

// Ends the job, attempt after attempt as the device-error window's key repeats it; the number of
// attempts that failed.
int FailedAttemptsUntilDone(Printer& printer) {
  for (int failed = 0; failed < 20; ++failed) {
    if (FaultOf([&] { printer.EndJob(); }) == 0) return failed;
  }
  ADD_FAILURE() << "the job never ended";
  return -1;
}

TEST_F(PrinterWait, ASpoolerJobStillRunningAtTheLimitIsWaitedForAgainAndNotSentTwice) {
  const fs::path runs = dir_ / "runs";
  const fs::path out = dir_ / "out";
  PipePrinter printer("echo run >> '" + runs.string() + "'; sleep 1; cat >> '" + out.string() + "'",
                      Waits(5s, 200ms));
  const std::string report = NumberedLines(5);
  std::size_t sent = 0;
  printer.Write(report, sent);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(FaultOf([&] { printer.EndJob(); }), kFaultDeviceFault);
  const Clock::duration waited = Clock::now() - start;
  EXPECT_GE(waited, 200ms);
  EXPECT_LT(waited, 900ms) << "the limit, not the job's end";
  EXPECT_GE(FailedAttemptsUntilDone(printer), 0);
  EXPECT_EQ(FileText(runs), "run\n");
  EXPECT_EQ(FileText(out), report);
}

TEST_F(PrinterWait, ASpoolerJobThatFailsAfterTheLimitGetsTheWholeJobAgain) {
  const fs::path runs = dir_ / "runs";
  const fs::path ready = dir_ / "ready";
  const fs::path out = dir_ / "out";
  const fs::path ends = dir_ / "ends";
  PipePrinter printer("echo run >> '" + runs.string() + "'; sleep 0.4; [ -e '" + ready.string() +
                          "' ] && cat >> '" + out.string() + "'; status=$?; echo >> '" +
                          ends.string() + "'; exit $status",
                      Waits(5s, 200ms));
  const std::string report = NumberedLines(5);
  std::size_t sent = 0;
  printer.Write(report, sent);
  EXPECT_EQ(FaultOf([&] { printer.EndJob(); }), kFaultDeviceFault) << "still running";
  // The first run fails, as there is no ready file yet.
  for (int attempt = 0; attempt < 20 && FileText(ends).empty(); ++attempt) {
    EXPECT_EQ(FaultOf([&] { printer.EndJob(); }), kFaultDeviceFault);
  }
  std::ofstream{ready};
  EXPECT_GE(FailedAttemptsUntilDone(printer), 0);
  EXPECT_EQ(FileText(runs), "run\nrun\n");
  EXPECT_EQ(FileText(out), report);
}

TEST_F(PrinterWait, ASpoolerGetsAJobFarLargerThanThePipeHolds) {
  const fs::path out = dir_ / "out";
  PipePrinter printer("cat > '" + out.string() + "'", Waits(5s, 30s));
  const std::string report = NumberedLines(40000);  // about a megabyte
  std::size_t sent = 0;
  printer.Write(report, sent);
  EXPECT_EQ(FaultOf([&] { printer.EndJob(); }), 0);
  EXPECT_EQ(FileText(out), report);
}

// The program ignores SIGPIPE and SIGXFSZ while it prints; the spooler command must not inherit
// that, or a pipeline inside it would behave differently from the same one typed in a shell.
TEST_F(PrinterWait, TheSpoolerCommandHasSigpipeAndSigxfszAtTheirDefaults) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction pipe_before {};
  struct sigaction file_size_before {};
  sigaction(SIGPIPE, &ignore, &pipe_before);
  sigaction(SIGXFSZ, &ignore, &file_size_before);
  const fs::path status = dir_ / "status";
  PipePrinter printer("cat > /dev/null; grep SigIgn /proc/$$/status > '" + status.string() + "'",
                      Waits(5s, 30s));
  std::size_t sent = 0;
  printer.Write("a line\r\n", sent);
  EXPECT_EQ(FaultOf([&] { printer.EndJob(); }), 0);
  sigaction(SIGXFSZ, &file_size_before, nullptr);
  sigaction(SIGPIPE, &pipe_before, nullptr);
  // "SigIgn:\t" and the mask in hexadecimal; signal n is bit n - 1.
  const std::string line = FileText(status);
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  const unsigned long long ignored = std::stoull(line.substr(line.find('\t') + 1), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u);
  EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u);
}

// The job leads a session of its own, which has no controlling terminal: /dev/tty is not its to
// write over the screen with, and the terminal's hang-up does not reach it.
TEST_F(PrinterWait, TheSpoolerCommandLeadsASessionOfItsOwn) {
  const fs::path stat = dir_ / "stat";
  const fs::path tty = dir_ / "tty";
  PipePrinter printer("cat > /dev/null; cut -d' ' -f1,6 /proc/$$/stat > '" + stat.string() +
                          "'; if (: > /dev/tty) 2>/dev/null; then echo opened; else echo refused;"
                          " fi > '" +
                          tty.string() + "'",
                      Waits(5s, 30s));
  std::size_t sent = 0;
  printer.Write("a line\r\n", sent);
  EXPECT_EQ(FaultOf([&] { printer.EndJob(); }), 0);
  // /proc/PID/stat: the pid first, the session sixth (after the name, state, parent and group).
  long pid = 0;
  long session = 0;
  std::istringstream(FileText(stat)) >> pid >> session;
  EXPECT_GT(pid, 0);
  EXPECT_EQ(session, pid) << "the job is not a session leader";
  EXPECT_NE(session, static_cast<long>(getsid(0)));
  EXPECT_EQ(FileText(tty), "refused\n");
}

}  // namespace
}  // namespace vantrel
