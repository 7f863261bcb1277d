#pragma once
// A named output file replaced whole or not at all: a reader sees the old contents or the new,
// never a part, and a failure leaves the old file as it was.
#include <string>
#include <string_view>
#include <system_error>

namespace vantrel {

// Writes `bytes` to a new file beside `path`, flushes it to the disk, gives it the old file's
// permission bits (a new file those the umask leaves of 0666) and renames it over `path`. A
// symbolic link is followed to the file it names, which is replaced; the link stays. An
// existing device or FIFO is written straight, as nothing can be renamed over it. Gives the
// system's error on failure (ENOSPC, EFBIG with SIGXFSZ ignored meanwhile, EACCES, ENOENT for
// a folder that is not there, ...); the old file is then untouched and the new one removed.
std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vantrel
