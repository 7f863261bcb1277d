#include "support/typed_keys.h"

namespace vantrel {

TypedKeys::TypedKeys(const ShellState& shell, std::vector<TypedText> texts)
    : shell_(shell), texts_(std::move(texts)) {}

bool TypedKeys::WaitForKey(const TextScreen& screen, std::chrono::milliseconds timeout) {
  if (timeout.count() >= 0) return false;
  if (Finished()) throw KeysRunOut();
  CheckField(screen);
  return true;
}

Key TypedKeys::TakeKey() {
  if (Finished()) throw KeysRunOut();
  const TypedText& typed = Current();
  if (next_character_ < typed.text.size()) return CharKey(typed.text[next_character_++]);
  const Key end = typed.end;
  ++next_text_;
  next_character_ = 0;
  return end;
}

void TypedKeys::CheckField(const TextScreen& screen) {
  const TypedText& typed = Current();
  if (typed.field == kNoFormField) return;
  if (next_character_ == 0) {
    if (shell_.current_field != typed.field) {
      // The field the form went back to refused what was typed into it last.
      throw TextRefused(TextRefused::Reason::AskedAgain, shell_.current_field);
    }
    // The editor starts with the cursor on the field's first character.
    start_column_ = screen.cursor_column;
  }
  // Every character the field takes moves the cursor on by one; a full field takes no more.
  if (screen.cursor_column != start_column_ + static_cast<int>(next_character_)) {
    throw TextRefused(TextRefused::Reason::TooLong, typed.field);
  }
}

}  // namespace vantrel
