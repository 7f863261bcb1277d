#pragma once
// Turns what curses read into the keys of a PC keyboard.
#include <optional>

#include "core/key_codes.h"

namespace vantrel::terminal {

inline constexpr unsigned kCtrlC = 3;

// Teaches curses the sequences that terminals commonly send for Home, End, the arrows and F1 to
// F4 beyond those of the terminal type's description: a terminal inside tmux or screen sends
// tmux's own, whatever TERM says, and an unknown sequence would arrive as Esc and characters.
void AddCommonKeySequences();

// A read of curses' wide-character input: a character, or with function_key a curses key code.
// Nothing comes back for input that has no PC key (a character outside code page 437, an
// unknown function key, a resize).
std::optional<Key> DecodeKey(bool function_key, unsigned value);

}  // namespace vantrel::terminal
