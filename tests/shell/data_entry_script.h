#pragma once
// Driving the form with readable key scripts, and reading its rows back off the screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/cents.h"
#include "support/session.h"
#include "support/typical_loan.h"

namespace vantrel::testing {

// Plain characters are typed; {Enter} {Esc} {Up} {Down} {PgUp} {PgDn} {F2} press those keys;
// {Time} lets the next timed pause run its full length.
inline void Play(ScriptedConsole& console, std::string_view script) {
  struct Named {
    std::string_view name;
    Key key;
  };
  static const Named named[] = {
      {"Enter", CharKey('\r')},
      {"Esc", CharKey('\x1b')},
      {"Up", ExtendedKey(keys::kScanUp)},
      {"Down", ExtendedKey(keys::kScanDown)},
      {"PgUp", ExtendedKey(keys::kScanPgUp)},
      {"PgDn", ExtendedKey(keys::kScanPgDn)},
      {"F2", ExtendedKey(keys::kScanF2)},
  };
  while (!script.empty()) {
    if (script.front() != '{') {
      console.Press(CharKey(script.front()));
      script.remove_prefix(1);
      continue;
    }
    const std::size_t end = script.find('}');
    ASSERT_NE(end, std::string_view::npos) << "unclosed key name in the script";
    const std::string_view name = script.substr(1, end - 1);
    script.remove_prefix(end + 1);
    if (name == "Time") {
      console.TimePasses();
      continue;
    }
    bool found = false;
    for (const Named& entry : named) {
      if (entry.name == name) {
        console.Press(entry.key);
        found = true;
      }
    }
    ASSERT_TRUE(found) << "unknown key {" << name << "}";
  }
}

// Field f stands on screen row f + 6; its value column is 39 to 55.
inline int FieldRow(int field) {
  return field + 6;
}
inline std::string ValueColumn(const TextScreen& screen, int field) {
  return Row(screen, FieldRow(field), 39, 55);
}
// The value column as ShowFieldValue leaves it: the text, then blanks.
inline std::string Shown(std::string_view text) {
  std::string column(text);
  column.resize(17, ' ');
  return column;
}

// The field editor is the bright white on light grey cell at column 39.
inline constexpr uint8_t kEditorAttribute = 0x7F;
inline bool EditorOn(const TextScreen& screen, int field) {
  return AttributeAt(screen, FieldRow(field), 39) == kEditorAttribute;
}
// The field whose editor is open, 0 for none.
inline int FieldBeingEdited(const TextScreen& screen) {
  for (int field = 1; field <= 7; ++field) {
    if (EditorOn(screen, field)) return field;
  }
  return 0;
}
inline bool FormOnScreen(const TextScreen& screen) {
  return Row(screen, 6, 31, 49) == "Mortgage Data Input";
}
// The screens at the key waits of the editor of one field, in order.
inline std::vector<TextScreen> EditorScreens(const std::vector<TextScreen>& screens, int field) {
  std::vector<TextScreen> found;
  for (const TextScreen& screen : screens) {
    if (FormOnScreen(screen) && EditorOn(screen, field)) found.push_back(screen);
  }
  return found;
}

// " Data Error " on the error window's top frame, from column 56.
inline bool DataErrorShown(const TextScreen& screen) {
  return Row(screen, 17, 56, 67) == " Data Error ";
}
// The data-error handler waits once per window it opens; counted over the form's screens only.
inline int DataErrorWindows(const std::vector<TextScreen>& screens) {
  int count = 0;
  for (const TextScreen& screen : screens) {
    if (FormOnScreen(screen) && DataErrorShown(screen)) ++count;
  }
  return count;
}

// Keys that bring a fresh form from Balance to a field with every edit left empty.
inline std::string PathTo(int field) {
  static const char* const paths[] = {"",
                                      "",
                                      "{Enter}",
                                      "{Enter}{Enter}",
                                      "{Enter}{Enter}{Enter}",
                                      "",
                                      "{Enter}{Enter}{Enter}{Enter}",
                                      "{Enter}{Enter}{Enter}{Enter}{Down}"};
  return paths[field];
}

// The LoanInput value that a field stores.
inline double StoredValue(const LoanInput& loan, int field) {
  switch (field) {
    case 1:
      return loan.balance;
    case 2:
      return loan.terms;
    case 3:
      return loan.apr;
    case 4:
      return loan.payment;
    case 6:
      return loan.principals;
    case 7:
      return loan.monthly_amount;
  }
  ADD_FAILURE() << "field " << field << " stores nothing";
  return 0;
}

// A session run from the first cycle's form until the script runs out.
struct FormRun {
  explicit FormRun(std::string_view script) {
    Play(session.console, script);
    session.RecordScreens();
    session.RunUntilScriptEnds();
  }
  const LoanInput& loan() { return session.loan(); }
  const TextScreen& screen() const { return session.screen(); }
  int field() { return session.program().shell.current_field; }
  Session session;
};

}  // namespace vantrel::testing
