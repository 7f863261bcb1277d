#pragma once
// The shell's program-wide values: the form's cursor and the shared exit-question choice.
#include <cstdint>
#include <string>

namespace vantrel {

struct ShellState {
  int16_t current_field = 1;  // the field being or last edited, 1 to 7
  int16_t field_step = 0;     // +1, -1, or 0 at the start of a cycle
  std::string field_text;
  // How the last edit ended: 0 Enter, 27 Esc, otherwise the scan code of the extended key.
  int16_t exit_key = 0;
  // Shared by the exit question and the print menu's comparison question; never reset.
  int16_t exit_choice = 0;
};

}  // namespace vantrel
