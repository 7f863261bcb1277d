#pragma once
// A console without a person at the keyboard: it types prepared texts into the form, field by
// field, and then presses the keys for the screens after it. It watches what a person would see
// while typing: the form asking for the same field again, or the cursor no longer moving because
// the field is full.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "shell/shell_state.h"

namespace vantrel {

inline constexpr int16_t kNoFormField = 0;

struct TypedText {
  int16_t field = kNoFormField;  // the form field meant to take the text; 0 after the form
  std::string text;              // typed one character at a time
  Key end;                       // the key that ends the edit, or the screen's one key after it
};

// The form did not take a text as it was typed.
struct TextRefused : std::exception {
  enum class Reason {
    AskedAgain,  // the form went back to the field instead of moving on
    TooLong,     // the field filled up before the text was typed
  };
  TextRefused(Reason why, int16_t form_field) : reason(why), field(form_field) {}
  const char* what() const noexcept override { return "the form refused a typed text"; }
  Reason reason;
  int16_t field;
};

// The program waited for a key after the last prepared one.
struct KeysRunOut : std::exception {
  const char* what() const noexcept override {
    return "the screens asked for more keys than were prepared";
  }
};

class TypedKeys : public Console {
 public:
  // `shell` is the running form's state: it tells which field is being edited.
  TypedKeys(const ShellState& shell, std::vector<TypedText> texts);

  // A pause with a time limit (the data-error window's) passes at once and takes no key: the
  // keys are meant for the fields. A wait without a limit finds the next key ready, after the
  // checks of the field it belongs to; with none left it throws KeysRunOut.
  bool WaitForKey(const TextScreen& screen, std::chrono::milliseconds timeout) override;
  Key TakeKey() override;

  bool Finished() const { return next_text_ == texts_.size(); }

 private:
  void CheckField(const TextScreen& screen);
  const TypedText& Current() const { return texts_[next_text_]; }

  const ShellState& shell_;
  std::vector<TypedText> texts_;
  std::size_t next_text_ = 0;
  std::size_t next_character_ = 0;  // characters of the current text already handed out
  int start_column_ = 0;            // the cursor column when the current field's edit began
};

}  // namespace vantrel
