/*
 * Calls CloseWindow until the count is zero; each call must lower it.
 */
#include "platform/close_all_windows.h"

namespace vantrel {

void CloseAllWindows(Platform& platform) {
  while (platform.kit.open_window_count > 0) CloseWindow(platform);
}

}  // namespace vantrel
