#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>

#include "platform/signals_as_errors.h"

namespace vantrel {

namespace {

std::error_code SystemError(int number) {
  return {number, std::generic_category()};
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file that `path` names once every symbolic link on the way is followed, whether or not it
// exists yet (a link may name a file still to be made).
std::error_code FollowLinks(std::string& path) {
  // As many links as the system itself follows before it gives up with ELOOP.
  constexpr int kMostLinks = 40;
  for (int followed = 0;; ++followed) {
    struct stat found {};
    if (lstat(path.c_str(), &found) != 0) {
      return errno == ENOENT ? std::error_code() : SystemError(errno);
    }
    if (!S_ISLNK(found.st_mode)) return {};
    if (followed == kMostLinks) return SystemError(ELOOP);
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return SystemError(errno);
    target.resize(static_cast<std::size_t>(length));
    path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
  }
}

// The umask, read without setting it: umask(2) cannot be read without changing it for every
// thread of the process.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "Umask:") {
      unsigned mask = 0;
      if (status >> std::oct >> mask) return static_cast<mode_t>(mask);
      break;
    }
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  const mode_t mask = umask(022);
  umask(mask);
  return mask;
}

std::error_code WriteAll(int fd, std::string_view bytes) {
  // A file-size limit is an error to tell of, not the end of the program by SIGXFSZ.
  const SignalsAsErrors quiet;
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return SystemError(written < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// A device or FIFO that stands at the path: its reader takes the bytes as they come.
std::error_code WriteStraight(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SystemError(errno);
  std::error_code error = WriteAll(fd, bytes);
  if (close(fd) != 0 && !error && errno != EINTR) error = SystemError(errno);
  return error;
}

// The new file, written, flushed and given the mode and owner it is to have, or the error.
std::error_code FillTemporary(int fd, std::string_view bytes,
                              const std::optional<struct stat>& old) {
  if (std::error_code error = WriteAll(fd, bytes)) return error;
  if (fsync(fd) != 0) return SystemError(errno);
  // The owner may differ where root replaces another user's file; changing it is worth a try.
  if (old) {
    [[maybe_unused]] const int kept = fchown(fd, old->st_uid, old->st_gid);
  }
  const mode_t mode = old ? old->st_mode & 07777 : 0666 & ~CurrentUmask();
  if (fchmod(fd, mode) != 0) return SystemError(errno);
  return {};
}

}  // namespace

std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string target = path;
  if (std::error_code error = FollowLinks(target)) return error;
  std::optional<struct stat> old;
  if (struct stat found{}; stat(target.c_str(), &found) == 0) {
    if (S_ISDIR(found.st_mode)) return SystemError(EISDIR);
    if (!S_ISREG(found.st_mode)) return WriteStraight(target, bytes);
    old = found;
  }

  const std::string folder = FolderOf(target);
  // Beside the file, so that the rename stays within one file system.
  std::string temporary = folder + "/.vantrel-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return SystemError(errno);
  std::error_code error = FillTemporary(fd, bytes, old);
  if (close(fd) != 0 && !error && errno != EINTR) error = SystemError(errno);
  if (!error && rename(temporary.c_str(), target.c_str()) != 0) error = SystemError(errno);
  if (error) {
    unlink(temporary.c_str());
    return error;
  }
  // The rename is done and seen by every reader; flushing the folder only makes it outlast a
  // crash, so a folder that cannot be flushed does not undo the page.
  if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    [[maybe_unused]] const int flushed = fsync(dir);
    close(dir);
  }
  return {};
}

}  // namespace vantrel
