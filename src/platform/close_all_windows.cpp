/*
 * Keeps calling CloseWindow until the kit counts no open window.
 */
#include "platform/close_all_windows.h"

namespace vantrel {

void CloseAllWindows(Platform& platform) {
  while (platform.kit.OpenWindowCount > 0) CloseWindow(platform);
}

}  // namespace vantrel
