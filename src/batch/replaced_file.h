#pragma once
// An output file replaced whole or not at all: its new contents are made in a temporary file
// beside it, flushed to the disk and renamed over it, so that a reader sees the old file or the
// new one, never a part, and a failure leaves the old one as it was.
#include <functional>
#include <optional>
#include <string>

namespace vantrel {

// `write` makes the new contents at the temporary path it is given (and throws
// std::runtime_error when it cannot); the file then takes the old file's permission bits (a new
// one those the umask leaves of 0666). Returns why the file could not be replaced; the
// temporary is removed then.
std::optional<std::string> ReplaceFile(const std::string& path,
                                       const std::function<void(const std::string&)>& write);

}  // namespace vantrel
