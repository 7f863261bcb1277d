#pragma once
#include "platform/platform.h"

namespace vantrel {

// Closes windows until none is open.
void CloseAllWindows(Platform& platform);

}  // namespace vantrel
