#pragma once
// The manual page's list of every option, written from the option table: docs/vantrel.1 holds
// it between two marker lines, and a test holds the page to the table.
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kManualListBegin =
    ".\\\" Every option, written from src/app/cli/option_table.cpp by the build's target "
    "manual-options.";
inline constexpr std::string_view kManualListEnd = ".\\\" The end of the options written.";

// Both commands' options as roff, what stands between the markers.
std::string ManualOptionList();

// `page` with its list between the markers replaced by `list`; nothing when a marker is missing.
std::optional<std::string> WithOptionList(std::string_view page, std::string_view list);

}  // namespace vantrel
