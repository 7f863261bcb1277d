/*
 * Writes new contents to a temporary in the target's folder, settles its mode and data on the
 * disk, and renames it over the target. Until the rename succeeds the target is untouched, and a
 * problem reported up to then removes the temporary.
 */
#include "batch/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace vantrel {

namespace {

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// The path a.csv gives ".", /a.csv gives "/" and out/a.csv gives "out".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The bits a new file gets: those of the file it replaces, or 0666 less the umask.
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  if (stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  // The umask can be read just by setting it, so the second call puts it back; 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Flushes the temporary to the disk with its final bits.
std::optional<std::string> Settle(const std::string& temporary, mode_t mode) {
  const int file = open(temporary.c_str(), O_RDWR | O_CLOEXEC);
  if (file < 0) return Reason(errno);
  std::optional<std::string> problem;
  // mkstemp makes the file 0600, so the bits are set here, before the flush that takes them to the
  // disk.
  if (fchmod(file, mode) != 0 || fsync(file) != 0) problem = Reason(errno);
  if (close(file) != 0 && !problem) problem = Reason(errno);
  return problem;
}

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& path,
                                       const std::function<void(const std::string&)>& write) {
  const std::string folder = FolderOf(path);
  const std::string name =
      path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  // The same folder keeps both names on one file system, which rename needs; out/a.csv gets
  // out/.a.csv. and six characters that mkstemp fills in.
  std::string pattern = folder + "/." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int made = mkstemp(buffer.data());
  if (made < 0) return Reason(errno);
  close(made);
  const std::string temporary(buffer.data());
  std::optional<std::string> problem;
  try {
    write(temporary);
    problem = Settle(temporary, ModeFor(path));
    if (!problem && rename(temporary.c_str(), path.c_str()) != 0) problem = Reason(errno);
  } catch (const std::runtime_error& failed) {
    problem = failed.what();
  }
  if (problem) {
    unlink(temporary.c_str());
    return problem;
  }
  // The rename itself reaches the disk with the folder.
  const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The target is already replaced here, so a failure to flush the folder is not reported.
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return std::nullopt;
}

}  // namespace vantrel
