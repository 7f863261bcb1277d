// The two-choice question box: a prompt and two words, one of them highlighted.
#include <cctype>
#include <string_view>

#include "platform/platform.h"
#include "platform/window_kit.h"

namespace vantrel {

namespace {

// Pair p: the right word (choice 0) is characters 10p to 10p+4, the left word (choice 1) the
// five after it.
constexpr std::string_view kWordPairs = "No   Yes  FalseTrue Off  On   ";
constexpr int kPairCount = static_cast<int>(kWordPairs.size()) / 10;
constexpr int kWordLength = 5;
constexpr int kChoiceEsc = 257;

enum class Move { None, Left, Right, Toggle };

Move MoveFor(const Key& key) {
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

bool StartsWith(std::string_view word, uint8_t code) {
  return std::toupper(code) == std::toupper(static_cast<unsigned char>(word.front()));
}

}  // namespace

void ChooseOption(Platform& platform, int row, int column, int pair, std::string_view prompt,
                  int16_t& choice, uint8_t box_attribute, uint8_t highlight_attribute, int frame,
                  int shadow) {
  if (pair < 0 || pair >= kPairCount) pair = 0;  // an unknown pair asks Yes or No
  const std::string_view right_word = kWordPairs.substr(10 * pair, kWordLength);
  const std::string_view left_word = kWordPairs.substr(10 * pair + kWordLength, kWordLength);
  int width = static_cast<int>(prompt.size()) + 4;
  if (width < 20) width = 25;

  OpenWindow(platform, row, column, 4, width, box_attribute, frame, shadow, 0);
  WindowText(platform, 1, 2, prompt);
  bool left = choice % 2 != 0;
  for (;;) {
    WindowColourText(platform, 2, 2, left ? highlight_attribute : box_attribute, left_word);
    WindowColourText(platform, 2, 9, left ? box_attribute : highlight_attribute, right_word);
    const Key key = WaitKey(platform);
    if (!key.extended && key.code == keys::kEsc) {
      choice = kChoiceEsc;
      platform.kit.exit_key = keys::kEsc;
      break;
    }
    if (!key.extended && key.code == keys::kEnter) {
      choice = left ? 1 : 0;
      platform.kit.exit_key = 0;
      break;
    }
    if (!key.extended && (StartsWith(left_word, key.code) || StartsWith(right_word, key.code))) {
      choice = StartsWith(left_word, key.code) ? 1 : 0;
      platform.kit.exit_key = 0;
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
}

}  // namespace vantrel
