#pragma once
// The two-choice question box: a prompt and the words "Yes" (left) and "No" (right), one of them
// highlighted.
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace vantrel {

struct Question {
  int row = 1;
  int column = 1;
  std::string_view prompt;
  uint8_t box_attribute = 0;
  uint8_t highlight_attribute = 0;
  bool framed = false;
};

enum class Choice { Left, Right, Esc };

// Asks until a word is confirmed or Esc is pressed, starting with the word `highlighted` (Left or
// Right). Up and Down toggle the highlight like the space bar. The box is closed on return.
Choice ChooseOption(Platform& platform, const Question& question, Choice highlighted);

// Questions that share a choice value keep it in the kit's numbers: 1 for the left word, 0 for
// the right one, 257 for Esc; an odd value highlights the left word first. Asks with the
// highlight the value gives and stores the answer back into it.
Choice ChooseSharedOption(Platform& platform, const Question& question, int16_t& choice_value);

}  // namespace vantrel
