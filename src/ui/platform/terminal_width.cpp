/*
 * The width comes from the environment first, then from the terminal, then from a fixed default.
 */
#include "platform/terminal_width.h"

#include <sys/ioctl.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace vantrel {

namespace {

constexpr int kWidest = 10000;

}  // namespace

int TerminalWidth(int descriptor) {
  if (const char* columns = std::getenv("COLUMNS")) {
    const std::string_view text = columns;
    int width = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    // The whole text must be a number: "120x", "0" and an empty value all fall through to the
    // terminal's own answer.
    if (error == std::errc() && end == text.data() + text.size() && width >= 1 &&
        width <= kWidest) {
      return width;
    }
  }
  winsize size{};
  if (ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultTerminalWidth;
}

}  // namespace vantrel
