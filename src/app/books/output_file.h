#pragma once
// An output the run has made, written to the file the command line named: replaced whole or
// not at all, with the one line that says why it could not be.
#include <optional>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace vantrel {

// Nothing once the file holds `bytes`; else the problem, naming the file and the system's words.
std::optional<std::string> WriteOutputFile(const std::string& path, std::string_view bytes);
// The same for a file that `fill` makes at the path it is given; what it throws is the problem.
std::optional<std::string> WriteOutputFile(const std::string& path, const FileFill& fill);

}  // namespace vantrel
