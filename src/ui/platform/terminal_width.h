#pragma once
// How wide the terminal that output goes to is, for tables that must not wrap.
namespace vantrel {

inline constexpr int kDefaultTerminalWidth = 80;

// COLUMNS when it holds a width from 1 to 10000, else the width of the terminal on `descriptor`,
// else 80 (a pipe or a file).
int TerminalWidth(int descriptor);

}  // namespace vantrel
