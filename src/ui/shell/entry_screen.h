#pragma once
// The data-entry screen: the title window, the field help and the data window with its labels.
#include "platform/platform.h"

namespace vantrel {

// Opens the three windows, the data window last, so that the form writes into it.
void OpenEntryScreen(Platform& platform);

}  // namespace vantrel
