#pragma once
// Texts quoted in messages: shown so that nothing of them acts on the terminal, and cut short.
#include <string>
#include <string_view>

namespace vantrel {

// A text as it can stand in a message: control characters and bytes that are not UTF-8 are
// written as escapes (\n, \t, \x1b), so that nothing of it acts on the terminal.
std::string Printable(std::string_view text);

// A text that a message quotes: its first 60 characters, as Printable shows them, and "..."
// where it goes on, so that a header name of megabytes gives a line that still fits a screen.
std::string Excerpt(std::string_view text);

}  // namespace vantrel
