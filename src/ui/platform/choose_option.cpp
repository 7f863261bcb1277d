/*
 * Runs a modal yes/no box on the window kit. ChooseOption loops over drawing, waiting and
 * interpreting a key until one gives an answer, then closes the box. ChooseSharedOption wraps it,
 * turning a stored number into the starting highlight and the answer back into a number.
 */
#include "platform/choose_option.h"

#include <cctype>
#include <string_view>

#include "platform/window_kit.h"

namespace vantrel {

namespace {

// The right word (choice 0) and the left word (choice 1), each five cells wide.
constexpr std::string_view kRightWord = "No   ";
constexpr std::string_view kLeftWord = "Yes  ";
constexpr int16_t kChoiceLeft = 1;
constexpr int16_t kChoiceRight = 0;
// Odd, so after Esc the next question sharing the value starts on the left word.
constexpr int16_t kChoiceEsc = 257;

enum class Move { None, Left, Right, Toggle };

Move MoveFor(const Key& key) {
  // Scan codes and characters share one number range, so the flag must be tested before the code
  // is read.
  if (key.extended) {
    switch (key.code) {
      case keys::kScanLeft:
      case keys::kScanHome:
        return Move::Left;
      case keys::kScanRight:
      case keys::kScanEnd:
        return Move::Right;
      case keys::kScanUp:
      case keys::kScanDown:
        return Move::Toggle;  // two words on one row: up and down both mean the other one
      default:
        return Move::None;
    }
  }
  switch (key.code) {
    case '4':  // the keypad's arrows and Home, End without Num Lock
    case '7':
      return Move::Left;
    case '6':
    case '1':
      return Move::Right;
    case keys::kSpace:
      return Move::Toggle;
    default:
      return Move::None;
  }
}

// Ignores case; the cast keeps a negative char from reaching toupper, where it would be undefined.
bool StartsWith(std::string_view word, uint8_t code) {
  return std::toupper(code) == std::toupper(static_cast<unsigned char>(word.front()));
}

}  // namespace

Choice ChooseOption(Platform& platform, const Question& question, Choice highlighted) {
  int width = static_cast<int>(question.prompt.size()) + 4;
  // A 10-character prompt gives 14, widened to 25, while a 16-character one gives 20 and stays.
  if (width < 20) width = 25;

  OpenWindow(platform,
             {.row = question.row, .column = question.column, .height = 4, .width = width},
             question.box_attribute, question.framed);
  WindowText(platform, 1, 2, question.prompt);
  const uint8_t box = question.box_attribute;
  const uint8_t highlight = question.highlight_attribute;
  bool left = highlighted == Choice::Left;
  Choice answer = Choice::Esc;
  for (;;) {
    // Both words are redrawn on every pass, so the old highlight is cleared as the new one
    // appears. Five cells from column 2 end at 6, clear of the right word at 9.
    WindowColourText(platform, 2, 2, left ? highlight : box, kLeftWord);
    WindowColourText(platform, 2, 9, left ? box : highlight, kRightWord);
    const Key key = WaitKey(platform);
    if (!key.extended && key.code == keys::kEsc) {
      answer = Choice::Esc;
      break;
    }
    if (!key.extended && key.code == keys::kEnter) {
      answer = left ? Choice::Left : Choice::Right;
      break;
    }
    // A first letter answers at once, without Enter and whatever the highlight.
    if (!key.extended && (StartsWith(kLeftWord, key.code) || StartsWith(kRightWord, key.code))) {
      answer = StartsWith(kLeftWord, key.code) ? Choice::Left : Choice::Right;
      break;
    }
    switch (MoveFor(key)) {
      case Move::Left:
        left = true;
        break;
      case Move::Right:
        left = false;
        break;
      case Move::Toggle:
        left = !left;
        break;
      case Move::None:
        break;
    }
  }
  CloseWindow(platform);
  return answer;
}

Choice ChooseSharedOption(Platform& platform, const Question& question, int16_t& choice_value) {
  // Testing against 0 rather than 1 also takes negative odd values as left, since -3 % 2 is -1.
  const Choice answer =
      ChooseOption(platform, question, choice_value % 2 != 0 ? Choice::Left : Choice::Right);
  switch (answer) {
    case Choice::Left:
      choice_value = kChoiceLeft;
      break;
    case Choice::Right:
      choice_value = kChoiceRight;
      break;
    case Choice::Esc:
      choice_value = kChoiceEsc;
      break;
  }
  return answer;
}

}  // namespace vantrel
