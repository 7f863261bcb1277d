/*
 * Each call here goes through the console pointer, which starts null and is not checked, so it
 * must be set before any of them runs.
 */
#include "platform/platform.h"

namespace vantrel {

Key WaitKey(Platform& platform) {
  platform.console->WaitForKey(platform.screen, std::chrono::milliseconds(-1));
  return platform.console->TakeKey();
}

void PauseForKey(Platform& platform, std::chrono::seconds limit) {
  platform.console->WaitForKey(platform.screen, limit);
}

void ShowScreen(Platform& platform) {
  platform.console->WaitForKey(platform.screen, std::chrono::milliseconds(0));
}

void RepaintScreen(Platform& platform) {
  platform.console->Repaint();
}

void DropTypedKeys(Platform& platform) {
  // A zero wait returns at once, so the loop ends when no key is pending.
  while (platform.console->WaitForKey(platform.screen, std::chrono::milliseconds(0))) {
    platform.console->TakeKey();
  }
}

}  // namespace vantrel
