// Named output files replaced whole: the contents, the mode and the links as a user left them,
// and every failure leaving the old file as it was and no temporary behind.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::FileText;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantrel-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Make(const fs::path& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }
  static mode_t ModeOf(const fs::path& path) {
    struct stat found {};
    EXPECT_EQ(stat(path.c_str(), &found), 0);
    return found.st_mode & 07777;
  }
  // The names in the folder: a temporary left behind would show here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(AtomicFile, ANewFileGetsTheModesTheUmaskLeaves) {
  for (const auto& [mask, mode] :
       {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {002, 0664}}) {
    const fs::path path = dir_ / "new.html";
    fs::remove(path);
    const mode_t before = umask(mask);
    const std::error_code error = WriteFileAtomically(path, "<p>new</p>\n");
    umask(before);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(FileText(path), "<p>new</p>\n");
    EXPECT_EQ(ModeOf(path), mode) << std::oct << mask;
  }
}

TEST_F(AtomicFile, AnOldFileIsReplacedAndKeepsItsMode) {
  const fs::path path = dir_ / "page.html";
  Make(path, "a much longer old page than the new one\n", 0640);
  EXPECT_FALSE(WriteFileAtomically(path, "new\n"));
  EXPECT_EQ(FileText(path), "new\n");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"page.html"});
}

// A link is followed to the file it names, relative to the link's own folder; the link stays a
// link, and one whose file is not there yet makes that file.
TEST_F(AtomicFile, ALinkIsFollowedAndStaysALink) {
  fs::create_directory(dir_ / "pages");
  Make(dir_ / "pages" / "real.html", "old\n", 0600);
  fs::create_symlink("pages/real.html", dir_ / "link.html");
  fs::create_symlink("link.html", dir_ / "link-to-link.html");
  fs::create_symlink("pages/later.html", dir_ / "dangling.html");

  EXPECT_FALSE(WriteFileAtomically(dir_ / "link-to-link.html", "through two links\n"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.html"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link-to-link.html"));
  EXPECT_EQ(FileText(dir_ / "pages" / "real.html"), "through two links\n");
  EXPECT_EQ(ModeOf(dir_ / "pages" / "real.html"), 0600u);

  EXPECT_FALSE(WriteFileAtomically(dir_ / "dangling.html", "made\n"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.html"));
  EXPECT_EQ(FileText(dir_ / "pages" / "later.html"), "made\n");
}

TEST_F(AtomicFile, TheErrorsNameTheirCauseAndLeaveNothingBehind) {
  Make(dir_ / "old.html", "old\n", 0644);
  fs::create_directory(dir_ / "folder");
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  const std::vector<std::pair<fs::path, int>> cases{
      {dir_ / "missing" / "page.html", ENOENT},
      {dir_ / "folder", EISDIR},
      {dir_ / "old.html" / "page.html", ENOTDIR},
      {dir_ / "loop-a", ELOOP},
  };
  for (const auto& [path, number] : cases) {
    EXPECT_EQ(WriteFileAtomically(path, "new\n").value(), number) << path;
  }
  EXPECT_EQ(FileText(dir_ / "old.html"), "old\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "loop-a", "loop-b", "old.html"}));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

// A file-size limit (ulimit -f) is EFBIG, not the end of the process by SIGXFSZ; the old file
// keeps every byte, and the signal's action is the default again afterwards.
TEST_F(AtomicFile, AFileSizeLimitIsAnErrorAndTheOldFileStays) {
  const fs::path path = dir_ / "page.html";
  Make(path, "old\n", 0644);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::error_code error = WriteFileAtomically(path, std::string(100000, 'x'));
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(error.value(), EFBIG);
  EXPECT_EQ(FileText(path), "old\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"page.html"});
  struct sigaction now {};
  sigaction(SIGXFSZ, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Nothing can be renamed over a FIFO without taking it from its reader: it is written straight.
TEST_F(AtomicFile, AFifoIsWrittenStraightAndStaysAFifo) {
  const fs::path path = dir_ / "pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] { read = FileText(path); });
  EXPECT_FALSE(WriteFileAtomically(path, "through the pipe\n"));
  reader.join();
  EXPECT_EQ(read, "through the pipe\n");
  EXPECT_TRUE(fs::is_fifo(path));
}

}  // namespace
}  // namespace vantrel
