// The field is a row of `width` cells holding the text padded with blanks; the cursor goes from
// the first cell to just after the last one. The text handed back is the field without its
// trailing blanks (leading blanks are the caller's to remove).
#include "platform/field_editor.h"

#include <algorithm>
#include <string>

#include "platform/window_kit.h"

namespace vantrel {

namespace {

struct Field {
  std::string cells;       // always exactly the field's width
  std::size_t cursor = 0;  // 0 to cells.size()
  bool fresh = false;      // the first key has not yet been pressed: a printable one blanks it
};

std::size_t TextEnd(const std::string& cells) {
  const std::size_t last = cells.find_last_not_of(' ');
  return last == std::string::npos ? 0 : last + 1;
}

// The field as offered: not entered starts at the first character, ready to be typed over;
// entered puts the cursor after the text, ready to add to it.
Field Offer(const std::string& cells, bool entered) {
  Field field{cells, 0, !entered};
  if (!field.fresh) field.cursor = TextEnd(cells);
  return field;
}

void Blank(Field& field) {
  std::fill(field.cells.begin(), field.cells.end(), ' ');
  field.cursor = 0;
}

void Type(Field& field, char c, bool inserting) {
  if (field.fresh) Blank(field);
  if (field.cursor >= field.cells.size()) return;
  if (inserting) {
    // Inserting pushes the rest right; a character in the last cell would be pushed out.
    if (field.cells.back() != ' ') return;
    field.cells.pop_back();
    field.cells.insert(field.cursor, 1, c);
  } else {
    field.cells[field.cursor] = c;
  }
  ++field.cursor;
}

void EraseAt(Field& field, std::size_t position) {
  field.cells.erase(position, 1);
  field.cells.push_back(' ');
}

// Applies an editing key; false when the key is not one that edits.
bool EditExtended(Field& field, uint8_t scan, bool& inserting) {
  switch (scan) {
    case keys::kScanLeft:
      if (field.cursor > 0) --field.cursor;
      return true;
    case keys::kScanRight:
      if (field.cursor < field.cells.size()) ++field.cursor;
      return true;
    case keys::kScanHome:
      field.cursor = 0;
      return true;
    case keys::kScanEnd:
      field.cursor = TextEnd(field.cells);
      return true;
    case keys::kScanDelete:
      if (field.cursor < field.cells.size()) EraseAt(field, field.cursor);
      return true;
    case keys::kScanInsert:
      inserting = !inserting;
      return true;
    default:
      return false;
  }
}

// Applies an editing character; false for the control characters that do nothing.
bool EditCharacter(Field& field, uint8_t c, bool inserting) {
  if (c == keys::kCtrlY) {
    Blank(field);
  } else if (c == keys::kBackspace) {
    if (field.cursor > 0) EraseAt(field, --field.cursor);
  } else if (c >= keys::kSpace && c != 127) {
    Type(field, static_cast<char>(c), inserting);
  } else {
    return false;
  }
  return true;
}

void Show(TextScreen& screen, const Field& field, int row, int column, uint8_t attribute,
          bool inserting) {
  for (std::size_t i = 0; i < field.cells.size(); ++i) {
    PutCell(screen, row, column + static_cast<int>(i), static_cast<uint8_t>(field.cells[i]),
            attribute);
  }
  MoveCursor(screen, row, column + static_cast<int>(field.cursor));
  screen.cursor_shape = inserting ? CursorShape::Underline : CursorShape::Block;
}

}  // namespace

FieldEdit EditField(Platform& platform, const FieldRequest& request) {
  const std::size_t width = std::max(request.label.size(), request.text.size());
  const std::string offered(request.text);
  const std::string offered_cells = offered + std::string(width - offered.size(), ' ');
  TextScreen& screen = platform.screen;
  const int saved_row = screen.cursor_row;
  const int saved_column = screen.cursor_column;
  const int row = request.row;
  const int column = request.column;

  OpenWindow(platform,
             {.row = row, .column = column, .height = 1, .width = static_cast<int>(width)},
             request.attribute, false);

  Field field = Offer(offered_cells, request.entered);
  FieldEdit edit;
  for (;;) {
    Show(screen, field, row, column, request.attribute, platform.insert_state);
    const Key key = WaitKey(platform);
    if (key.extended) {
      if (key.code == keys::kScanF1) continue;  // help: there is no help file
      if (!EditExtended(field, key.code, platform.insert_state)) {
        edit.end = EditEnd::ExtendedKey;
        edit.scan_code = key.code;
        break;
      }
      if (key.code != keys::kScanInsert) field.fresh = false;
      continue;
    }
    const uint8_t c = key.code;
    if (c == keys::kEnter) break;
    if (c == keys::kEsc) {
      edit.end = EditEnd::Esc;
      break;
    }
    if (c == keys::kCtrlU) {
      // Back to the start: the offered text, and the next printable key replaces it again.
      field = Offer(offered_cells, request.entered);
      continue;
    }
    if (EditCharacter(field, c, platform.insert_state)) field.fresh = false;
  }

  CloseWindow(platform);
  screen.cursor_shape = CursorShape::Hidden;
  screen.cursor_row = saved_row;
  screen.cursor_column = saved_column;
  edit.text = edit.end == EditEnd::Esc ? offered : field.cells.substr(0, TextEnd(field.cells));
  return edit;
}

}  // namespace vantrel
