#pragma once
// The one-line field editor.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vantrel {

struct FieldRequest {
  int row = 1;  // screen coordinates of the field's first cell
  int column = 1;
  std::string_view label;  // its length is the least width of the field
  std::string_view text;   // the text offered for editing
  // false: the cursor starts on the first character and a printable first key blanks the field
  // (a cursor or editing key first keeps the text for editing; Ctrl-U brings back that start);
  // true: the cursor starts after the text.
  bool entered = false;
  uint8_t attribute = 0;
};

enum class EditEnd { Enter, Esc, ExtendedKey };

struct FieldEdit {
  // The field without its trailing blanks; after Esc exactly the text offered.
  std::string text;
  EditEnd end = EditEnd::Enter;
  uint8_t scan_code = 0;  // the extended key that ended the edit
};

// Edits the text at the request's place, width = max(label, text) length, until Enter, Esc or an
// extended key that does not edit. Insert toggles platform.insert_state.
FieldEdit EditField(Platform& platform, const FieldRequest& request);

}  // namespace vantrel
