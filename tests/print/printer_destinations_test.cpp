// The real printer destinations: files and device nodes appended to, and spooler commands that
// take each report as one job; their failures as the device-error window shows them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/printer_destinations.h"
#include "print_fixture.h"
#include "report_oracle.h"
#include "support/fault_of.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::FileText;
using testing::JoinedLines;
using testing::Row;

// One whole write, as a step that goes through sends it.
void Send(Printer& printer, std::string_view bytes) {
  std::size_t sent = 0;
  printer.Write(bytes, sent);
}

void Append(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

// The header of the typical road as the independent model of the reports prints it: what every
// test here sends.
std::string TypicalHeader() {
  return JoinedLines(oracle::HeaderLines(reference::Amortize(testing::TypicalLoan())));
}

using testing::FaultOf;

class Destination : public ::testing::Test {
 protected:
  // The typical road's print menu on the printer `destination` names, a path or "|COMMAND" as
  // --printer takes it; row 19 of every device-error window is kept, and `on_window` runs while
  // the window waits for its key, `on_menu_wait` while the menu does.
  void PrintThrough(std::string_view destination, std::string_view keys,
                    std::function<void()> on_window = {}, std::function<void()> on_menu_wait = {}) {
    printer_ = OpenPrinterDestination(destination);
    print_ = std::make_unique<testing::PrintSession>(testing::TypicalLoan());
    print_->program().platform.printer = printer_.get();
    print_->session.console.on_wait = [=, this](const TextScreen& screen,
                                                std::chrono::milliseconds) {
      if (Row(screen, 17, 54, 67) != " Device Error ") {
        if (on_menu_wait) on_menu_wait();
        return;
      }
      windows_.push_back(Row(screen, 19, 45, 77));
      if (on_window) on_window();
    };
    try {
      print_->Menu(keys);
    } catch (const testing::ScriptExhausted&) {
      ended_in_window_ = true;
    }
  }

  const testing::TemporaryFolder folder_{"vantrel-print"};
  const fs::path dir_ = folder_.path();
  std::unique_ptr<Printer> printer_;
  std::unique_ptr<testing::PrintSession> print_;
  std::vector<std::string> windows_;  // row 19 of each device-error window
  bool ended_in_window_ = false;
};

std::string Centred(const std::string& text) {
  // The window's interior is columns 45 to 77 (33 cells); the text starts at the kit's centre.
  const int first =
      static_cast<int>(std::nearbyint(44 + 17.5 - static_cast<double>(text.size()) / 2.0));
  std::string row(33, ' ');
  row.replace(static_cast<std::size_t>(first - 45), text.size(), text);
  return row;
}

TEST(PrinterFaultFor, MapsSystemErrorsToTheFaultsTheWindowTellsApart) {
  const std::vector<std::pair<int, int16_t>> cases{
      {ENOSPC, 27}, {EDQUOT, 27}, {ENOENT, 25}, {EACCES, 25}, {EROFS, 25},
      {ENXIO, 25},  {ENODEV, 25}, {EBUSY, 25},  {EAGAIN, 25}, {EIO, 25},
      {EPIPE, 25},  {EISDIR, 57}, {EINVAL, 57}, {EBADF, 57},  {EFBIG, 57}};
  for (const auto& [error, fault] : cases) EXPECT_EQ(PrinterFaultFor(error), fault) << error;
}

TEST_F(Destination, AFileIsCreatedWhenNeededAndAppendedToLineByLine) {
  const fs::path fresh = dir_ / "fresh.prn";
  const fs::path earlier = dir_ / "earlier.prn";
  Append(earlier, "earlier report\r\n");
  FilePrinter to_fresh(fresh.string());
  FilePrinter to_earlier(earlier.string());
  EXPECT_FALSE(fs::exists(fresh)) << "nothing is opened before the first write";
  Send(to_fresh, "first ");
  Send(to_fresh, "line\r\n");
  // Each write is with the system at once: nothing waits in the program for the next key.
  EXPECT_EQ(FileText(fresh), "first line\r\n");
  Send(to_earlier, "next report\r\n");
  EXPECT_EQ(FileText(earlier), "earlier report\r\nnext report\r\n");
}

TEST_F(Destination, WithoutAnOptionReportsGoToVantrelPrnInTheWorkingDirectory) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  PrintThrough(kDefaultPrinterPath, "55");
  fs::current_path(before);
  EXPECT_TRUE(windows_.empty());
  // Two reports, one after the other, the second appended to the first.
  EXPECT_EQ(FileText(dir_ / "vantrel.prn"), TypicalHeader() + TypicalHeader());
}

TEST_F(Destination, TheReportIsOnDiskBeforeTheNextKeyIsRead) {
  const fs::path path = dir_ / "out.prn";
  std::vector<std::string> seen;  // the file at each wait of the menu
  PrintThrough(path.string(), "5", {}, [&] { seen.push_back(FileText(path)); });
  EXPECT_EQ(seen, (std::vector<std::string>{"", TypicalHeader()}));
}

// Each report opens the path afresh: one deleted or rotated away since the last report does not
// take the next one with it.
TEST_F(Destination, AFileDeletedBetweenTwoReportsGetsTheNextOneAnew) {
  const fs::path path = dir_ / "out.prn";
  int menu_waits = 0;
  PrintThrough(path.string(), "55", {}, [&] {
    if (++menu_waits == 2) fs::remove(path);  // after the first report
  });
  EXPECT_EQ(FileText(path), TypicalHeader());
}

TEST_F(Destination, AFileReplacedBetweenTwoReportsGetsTheNextOne) {
  const fs::path path = dir_ / "out.prn";
  const fs::path rotated = dir_ / "out.prn.1";
  int menu_waits = 0;
  PrintThrough(path.string(), "55", {}, [&] {
    if (++menu_waits != 2) return;
    fs::rename(path, rotated);
    Append(path, "a new file\r\n");
  });
  EXPECT_EQ(FileText(rotated), TypicalHeader());
  EXPECT_EQ(FileText(path), "a new file\r\n" + TypicalHeader());
}

// A file-size limit (ulimit -f) stops a write part of the way: "Program Halted." by the errno
// map, and once the limit is raised the key sends the rest, so that the file holds every line
// once and none longer than the printer's 80 columns.
TEST_F(Destination, AFileSizeLimitIsAPrinterFaultAndTheRetryCompletesTheReport) {
  const fs::path path = dir_ / "out.prn";
  const std::string report =
      JoinedLines(oracle::ReportLines(reference::Amortize(testing::TypicalLoan()), 4, true));
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  // Ten bytes before the end of a line half way through the report: that line's write is cut.
  limited.rlim_cur = report.find("\r\n", report.size() / 2) - 10;
  ASSERT_LT(limited.rlim_cur, before.rlim_max);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  PrintThrough(path.string(), "4 ", [&] { setrlimit(RLIMIT_FSIZE, &before); });
  setrlimit(RLIMIT_FSIZE, &before);
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0], Centred("Program Halted."));
  EXPECT_EQ(FileText(path), report);
  for (const std::string& line : testing::PrintedLines(FileText(path))) {
    EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST_F(Destination, AFullDeviceShowsPrinterOutOfPaperAfterEveryKey) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // The device stays full: after each key (the space and the Esc that follows the keys) the
  // write fails again, and the script runs out in the third window.
  PrintThrough("/dev/full", "5 ");
  EXPECT_TRUE(ended_in_window_);
  ASSERT_EQ(windows_.size(), 3u);
  for (const std::string& window : windows_) EXPECT_EQ(window, Centred("Printer out of paper"));
}

TEST_F(Destination, AFolderThatDoesNotExistShowsCheckPrinterUntilItIsThere) {
  const fs::path folder = dir_ / "later";
  const fs::path path = folder / "out.prn";
  PrintThrough(path.string(), "5 ", [&] { fs::create_directory(folder); });
  EXPECT_FALSE(ended_in_window_);
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0], Centred("Check Printer"));
  EXPECT_EQ(FileText(path), TypicalHeader()) << "the failed first line is sent again, once";
}

// A report holds the file from its first line to its end: a second report, from this process
// or another, waits and then follows it whole, where it would otherwise fall between its lines.
TEST_F(Destination, AReportHoldsTheFileAndASecondReportFollowsItWhole) {
  const fs::path path = dir_ / "shared.prn";
  FilePrinter first(path.string());
  FilePrinter second(path.string());
  Send(first, "first report, line 1\r\n");
  std::thread other([&] {
    Send(second, "second report\r\n");
    second.EndJob();
  });
  // Time for the second report to go where it should not, were it not held up.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(FileText(path), "first report, line 1\r\n");
  Send(first, "first report, line 2\r\n");
  first.EndJob();
  other.join();
  EXPECT_EQ(FileText(path), "first report, line 1\r\nfirst report, line 2\r\nsecond report\r\n");
}

// On the screens the wait for another report is bounded as a printer's is: "Check Printer",
// and the retry after the key prints once the other report has ended.
TEST_F(Destination, WithAStallLimitAFileHeldElsewhereIsTheDeviceFaultUntilItIsFree) {
  const fs::path path = dir_ / "shared.prn";
  FilePrinter holder(path.string());
  PrinterWaits waits;
  waits.stall_limit = std::chrono::milliseconds(100);
  FilePrinter waiting(path.string(), waits);
  Send(holder, "held\r\n");
  std::size_t sent = 0;
  EXPECT_EQ(FaultOf([&] { waiting.Write("waiting\r\n", sent); }), kFaultDeviceFault);
  EXPECT_EQ(sent, 0u);
  holder.EndJob();
  EXPECT_EQ(FaultOf([&] { waiting.Write("waiting\r\n", sent); }), 0);
  waiting.EndJob();
  EXPECT_EQ(FileText(path), "held\r\nwaiting\r\n");
}

// A report given up takes back its own bytes, and only while nothing follows them and no one
// else has the file open, who might append before the cut: bytes that a writer that does not
// lock (a shell's >>) appended stay, and with them the report's own before.
TEST_F(Destination, AGivenUpReportTakesBackOnlyItsOwnBytesAtTheEndOfTheFile) {
  const std::string earlier = "an earlier report\r\n";
  struct Case {
    std::string name;
    std::function<void(FilePrinter&, const fs::path&)> run;
    std::string left;  // after the earlier report
    bool removed;
    bool open_elsewhere = false;  // another descriptor has the file open at the cut
  };
  const std::vector<Case> cases{
      {"nothing sent", [](FilePrinter&, const fs::path&) {}, "", true},
      {"two lines, nothing after them",
       [](FilePrinter& printer, const fs::path&) {
         Send(printer, "line 1\r\n");
         Send(printer, "line 2\r\n");
       },
       "", true},
      {"another writer after them",
       [](FilePrinter& printer, const fs::path& path) {
         Send(printer, "line 1\r\n");
         Append(path, "other\n");
       },
       "line 1\r\nother\n", false},
      {"another writer between two lines",
       [](FilePrinter& printer, const fs::path& path) {
         Send(printer, "line 1\r\n");
         Append(path, "other\n");
         Send(printer, "line 2\r\n");
       },
       "line 1\r\nother\n", false},
      {"nothing after them, the file open elsewhere",
       [](FilePrinter& printer, const fs::path&) { Send(printer, "line 1\r\n"); }, "line 1\r\n",
       false, true},
  };
  for (const Case& c : cases) {
    const fs::path path = dir_ / "out.prn";
    fs::remove(path);
    Append(path, earlier);
    FilePrinter printer(path.string());
    c.run(printer, path);
    const int elsewhere = c.open_elsewhere ? open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    EXPECT_EQ(printer.CancelJob(), c.removed) << c.name;
    if (elsewhere >= 0) close(elsewhere);
    EXPECT_EQ(FileText(path), earlier + c.left) << c.name;
  }
}

TEST_F(Destination, ASpoolerThatFailsShowsCheckPrinterAndGetsTheWholeJobAfterTheKey) {
  const fs::path ready = dir_ / "ready";
  const fs::path out = dir_ / "out";
  const std::string command = "|[ -e '" + ready.string() + "' ] && cat >> '" + out.string() + "'";
  PrintThrough(command, "5 ", [&] { Append(ready, ""); });
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0], Centred("Check Printer"));
  EXPECT_EQ(FileText(out), TypicalHeader());
}

TEST_F(Destination, ASpoolerTakesEachReportAsOneJobAtItsEnd) {
  const fs::path out = dir_ / "out";
  const fs::path jobs = dir_ / "jobs";
  const std::string command =
      "|cat >> '" + out.string() + "' && echo job >> '" + jobs.string() + "'";
  PrintThrough(command, "5");
  EXPECT_EQ(FileText(out), TypicalHeader());
  PipePrinter spooler(command.substr(1));
  Send(spooler, "first\r\n");
  Send(spooler, "second\r\n");
  EXPECT_EQ(FileText(out), TypicalHeader()) << "nothing is handed over before the report ends";
  spooler.EndJob();
  spooler.EndJob();  // no report since: no job
  EXPECT_TRUE(windows_.empty());
  EXPECT_EQ(FileText(out), TypicalHeader() + "first\r\nsecond\r\n");
  EXPECT_EQ(FileText(jobs), "job\njob\n");
}

TEST_F(Destination, ASpoolerCommandThatFailsIsADeviceFault) {
  const std::vector<std::string> commands{"exit 3", "vantrel-no-such-spooler-command",
                                          "cat > '" + (dir_ / "missing" / "x").string() + "'"};
  for (const std::string& command : commands) {
    PipePrinter spooler(command);
    Send(spooler, "a line\r\n");
    EXPECT_EQ(FaultOf([&] { spooler.EndJob(); }), kFaultDeviceFault) << command;
  }
}

TEST_F(Destination, ACommandThatDoesNotReadItsInputIsJudgedByItsExitStatus) {
  PipePrinter spooler("exit 0");
  Send(spooler, std::string(1 << 20, 'x'));  // far more than a pipe holds
  EXPECT_EQ(FaultOf([&] { spooler.EndJob(); }), 0);
  PipePrinter failing("exit 1");
  Send(failing, std::string(1 << 20, 'x'));
  EXPECT_EQ(FaultOf([&] { failing.EndJob(); }), kFaultDeviceFault);
}

}  // namespace
}  // namespace vantrel
