// An output file replaced whole: the new contents appear under the name at once with the old
// file's permission bits, and a write that fails leaves the old file and no temporary behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "batch/replaced_file.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

unsigned Mode(const fs::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(ReplacedFileTest, NewContentsUnderTheNameWithTheOldFilesBits) {
  const testing::TemporaryFolder scratch("vantrel-replaced");
  const fs::path& folder = scratch.path();
  const fs::path path = folder / "plan.html";
  Write(path, "old");
  chmod(path.c_str(), 0640);
  const auto problem =
      ReplaceFile(path.string(), [](const std::string& temporary) { Write(temporary, "new"); });
  EXPECT_FALSE(problem) << *problem;
  EXPECT_EQ(testing::FileText(path), "new");
  EXPECT_EQ(Mode(path), 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  // A new file: what the umask leaves of 0666.
  const mode_t mask = umask(022);
  const fs::path fresh = folder / "plan.xlsx";
  EXPECT_FALSE(ReplaceFile(fresh.string(), [](const std::string& t) { Write(t, "x"); }));
  umask(mask);
  EXPECT_EQ(Mode(fresh), 0644u);
}

TEST(ReplacedFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const testing::TemporaryFolder scratch("vantrel-replaced");
  const fs::path& folder = scratch.path();
  const fs::path path = folder / "plan.xlsx";
  Write(path, "old");
  const auto problem = ReplaceFile(path.string(), [](const std::string& temporary) {
    Write(temporary, "half");
    throw std::runtime_error("the disk is full");
  });
  EXPECT_EQ(problem, "the disk is full");
  EXPECT_EQ(testing::FileText(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  const auto missing = ReplaceFile((folder / "no" / "plan.xlsx").string(),
                                   [](const std::string&) { FAIL() << "written"; });
  EXPECT_EQ(missing, "No such file or directory");
}

}  // namespace
}  // namespace vantrel
