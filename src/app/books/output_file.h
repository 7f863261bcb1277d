#pragma once
// An output the run has made, written to the file the command line named: replaced whole or
// not at all, with the one line that says why it could not be.
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Nothing once the file holds `bytes`; else the problem, naming the file and the system's words.
std::optional<std::string> WriteOutputFile(const std::string& path, std::string_view bytes);

}  // namespace vantrel
