#include "platform/atomic_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "platform/signals_as_errors.h"
#include "platform/temporary_file.h"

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
    if (!target.starts_with('/')) target.insert(0, FolderOf(path) + "/");
    path = std::move(target);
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

std::string TemporaryInTemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/vantrel-XXXXXX";
}

// The temporary's bytes handed to `put` as they are read, never whole in memory.
std::error_code CopyOut(int temporary,
                        const std::function<std::error_code(std::string_view)>& put) {
  if (lseek(temporary, 0, SEEK_SET) != 0) return SystemError(errno);
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(temporary, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemError(errno);
    if (got == 0) return {};
    if (std::error_code error = put(std::string_view(buffer, static_cast<std::size_t>(got)))) {
      return error;
    }
  }
}

// SIGXFSZ held in this thread, not ignored: a write beyond the file-size limit then fails with
// EFBIG and leaves the signal pending, which tells of it even where the writer never looked at
// what its writes returned (the workbook library's own temporary files).
class FileSizeLimitHeld {
 public:
  FileSizeLimitHeld() {
    sigemptyset(&file_size_);
    sigaddset(&file_size_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &file_size_, &saved_mask_);
  }
  ~FileSizeLimitHeld() {
    Exceeded();
    pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
  }
  FileSizeLimitHeld(const FileSizeLimitHeld&) = delete;
  FileSizeLimitHeld& operator=(const FileSizeLimitHeld&) = delete;

  // Whether a write went beyond the limit since the last call; the signal is taken.
  bool Exceeded() {
    sigset_t pending;
    if (sigpending(&pending) != 0 || sigismember(&pending, SIGXFSZ) != 1) return false;
    const timespec now{};
    sigtimedwait(&file_size_, nullptr, &now);
    return true;
  }

 private:
  sigset_t file_size_{};
  sigset_t saved_mask_{};
};

// `fill` run on the file at `path`; what its writes met that it may not have looked at: a
// file-size limit, or a full disk or quota and an I/O error, as the failing write left errno.
std::error_code FillChecked(const FileFill& fill, const std::string& path) {
  FileSizeLimitHeld limit;
  errno = 0;
  try {
    fill(path);
  } catch (const std::runtime_error&) {
    // The system's words where they are known; the writer's own otherwise.
    if (limit.Exceeded()) return SystemError(EFBIG);
    if (errno == ENOSPC || errno == EDQUOT || errno == EIO) return SystemError(errno);
    throw;
  }
  if (limit.Exceeded()) return SystemError(EFBIG);
  if (errno == ENOSPC || errno == EDQUOT || errno == EIO) return SystemError(errno);
  return {};
}

// The bytes `fill` makes in a temporary file of the temporary folder, handed to `put`.
std::error_code FilledThrough(const FileFill& fill,
                              const std::function<std::error_code(std::string_view)>& put) {
  TemporaryFile temporary(TemporaryInTemporaryFolder());
  if (!temporary.Made()) return SystemError(errno);
  if (std::error_code error = FillChecked(fill, temporary.Path())) return error;
  return CopyOut(temporary.Descriptor(), put);
}

// Flushed and given the mode and owner the file is to have.
std::error_code Finish(int fd, const std::optional<struct stat>& old) {
  if (fsync(fd) != 0) return SystemError(errno);
  // The owner may differ where root replaces another user's file; changing it is worth a try.
  if (old) {
    [[maybe_unused]] const int kept = fchown(fd, old->st_uid, old->st_gid);
  }
  const mode_t mode = old ? old->st_mode & 07777 : 0666 & ~CurrentUmask();
  if (fchmod(fd, mode) != 0) return SystemError(errno);
  return {};
}

// What stands at the path, as a shell's ">" would find it.
struct Target {
  std::string path;  // the file to replace, every symbolic link followed
  std::optional<struct stat> old;
  bool straight = false;  // a device, FIFO or socket, written as it is
};

std::error_code TargetOf(const std::string& path, Target& target) {
  target.path = path;
  // The kernel follows the links first: "/dev/stdout" leads through /proc to "pipe:[...]",
  // which is no path that readlink could follow.
  if (struct stat found{}; stat(path.c_str(), &found) == 0) {
    if (S_ISDIR(found.st_mode)) return SystemError(EISDIR);
    if (!S_ISREG(found.st_mode)) {
      target.straight = true;
      return {};
    }
    // A file the user may not write is refused, as the shell refuses it: replacing it would
    // need only the folder's permission.
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return SystemError(errno);
    target.old = found;
  }
  return FollowLinks(target.path);
}

// The rename done, the folder flushed; the rename is seen by every reader already, flushing the
// folder only makes it outlast a crash, so a folder that cannot be flushed undoes nothing.
void FlushFolder(const std::string& folder) {
  if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    [[maybe_unused]] const int flushed = fsync(dir);
    close(dir);
  }
}

// Beside the file, so that the rename stays within one file system.
std::string TemporaryBeside(const std::string& path) {
  return FolderOf(path) + "/.vantrel-XXXXXX";
}

std::error_code Replace(const Target& target, TemporaryFile& temporary,
                        const std::function<std::error_code(TemporaryFile&)>& fill) {
  std::error_code error = fill(temporary);
  if (!error) error = Finish(temporary.Descriptor(), target.old);
  if (temporary.Close() != 0 && !error && errno != EINTR) error = SystemError(errno);
  if (error) return error;
  if (rename(temporary.Path().c_str(), target.path.c_str()) != 0) return SystemError(errno);
  temporary.Keep();
  FlushFolder(FolderOf(target.path));
  return {};
}

}  // namespace

std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes) {
  Target target;
  if (std::error_code error = TargetOf(path, target)) return error;
  if (target.straight) return WriteStraight(path, bytes);
  TemporaryFile temporary(TemporaryBeside(target.path));
  if (!temporary.Made()) return SystemError(errno);
  return Replace(target, temporary,
                 [bytes](TemporaryFile& file) { return WriteAll(file.Descriptor(), bytes); });
}

std::error_code WriteFileAtomically(const std::string& path, const FileFill& fill) {
  Target target;
  if (std::error_code error = TargetOf(path, target)) return error;
  if (target.straight) {
    const int out = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (out < 0) return SystemError(errno);
    std::error_code error =
        FilledThrough(fill, [out](std::string_view bytes) { return WriteAll(out, bytes); });
    if (close(out) != 0 && !error && errno != EINTR) error = SystemError(errno);
    return error;
  }
  TemporaryFile temporary(TemporaryBeside(target.path));
  if (!temporary.Made()) return SystemError(errno);
  return Replace(target, temporary,
                 [&fill](TemporaryFile& file) { return FillChecked(fill, file.Path()); });
}

std::error_code WriteFilled(std::ostream& out, const FileFill& fill) {
  const auto put = [&out](std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? std::error_code() : SystemError(errno != 0 ? errno : EIO);
  };
  if (std::error_code error = FilledThrough(fill, put)) return error;
  out.flush();
  return out ? std::error_code() : SystemError(errno != 0 ? errno : EIO);
}

}  // namespace vantrel
