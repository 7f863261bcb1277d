#pragma once
// A platform on the test back end, with a screen whose every cell differs from its neighbours,
// so that a wrongly restored or overwritten cell shows.
#include <memory>

#include "platform/platform.h"
#include "support/test_console.h"

namespace vantrel::testing {

inline void PaintPattern(TextScreen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      PutCell(screen, row, column, static_cast<uint8_t>('!' + (row * 7 + column) % 90),
              static_cast<uint8_t>((row + column) % 128));
    }
  }
}

struct KitFixture {
  KitFixture() {
    platform->console = &console;
    PaintPattern(platform->screen);
  }
  ScriptedConsole console;
  std::unique_ptr<Platform> platform = std::make_unique<Platform>();
  TextScreen& screen() { return platform->screen; }
};

}  // namespace vantrel::testing
