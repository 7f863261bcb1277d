#pragma once
// The command line, read before the screen is touched.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/printer_destinations.h"

namespace vantrel {

struct CommandLine {
  bool run = true;                           // false: the program ends at once with exit_status
  int exit_status = 0;                       // 0 after --help and --version, 2 after a usage error
  std::string printer{kDefaultPrinterPath};  // a path, or "|COMMAND" for a spooler
};

inline constexpr int kUsageErrorStatus = 2;

// Writes a usage problem as one line, with the hint to --help.
std::nullopt_t UsageError(std::ostream& err, std::string_view problem);

// True when --help or --version stands anywhere on the command line.
bool AsksForHelpOrVersion(int argc, const char* const* argv);

// Reads --printer DEST, --help and --version. Help and version go to `out`, a usage error to
// `err` as one line.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace vantrel
