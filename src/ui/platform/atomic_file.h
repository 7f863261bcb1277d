#pragma once
// A named output file replaced whole or not at all: a reader sees the old contents or the new,
// never a part, and a failure leaves the old file as it was.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

namespace vantrel {

// Writes `bytes` to a new file beside `path`, flushes it to the disk, gives it the old file's
// permission bits (a new file those the umask leaves of 0666) and renames it over `path`. A
// symbolic link is followed to the file it names, which is replaced; the link stays. An
// existing device or FIFO is written straight, as nothing can be renamed over it. Gives the
// system's error on failure (ENOSPC, EFBIG with SIGXFSZ ignored meanwhile, EACCES for a file
// the user may not write, as a shell's ">" refuses it, ENOENT for a folder that is not there,
// ...); the old file is then untouched and the new one removed, as it is when SIGTERM, SIGINT
// or SIGHUP ends the program meanwhile.
std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes);

// Makes a file at the path it is given, for writers that only write to a named file (the
// workbook's library); throws what the writer throws (std::runtime_error with its reason).
using FileFill = std::function<void(const std::string& path)>;

// As above, the bytes made by `fill` in the temporary beside `path`; a device or FIFO gets them
// from a temporary file in $TMPDIR, as WriteFilled. A write of `fill`'s beyond the file-size
// limit is EFBIG (SIGXFSZ held meanwhile, never ending the program), one that found the disk
// full ENOSPC, even where `fill` did not look. A temporary is removed when `fill` throws.
std::error_code WriteFileAtomically(const std::string& path, const FileFill& fill);

// The bytes made by `fill` in a temporary file in $TMPDIR (or /tmp), removed afterwards, copied
// to `out` (standard output), flushed.
std::error_code WriteFilled(std::ostream& out, const FileFill& fill);

}  // namespace vantrel
