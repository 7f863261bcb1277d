#include "display/schedule_viewer.h"

#include "platform/close_all_windows.h"
#include "print/print_menu.h"

namespace vantrel {

// Stand-in until the viewer lands: one key goes on to the print menu.
void ShowSchedules(Program& program) {
  CloseAllWindows(program.platform);
  WaitKey(program.platform);
  OpenPrintMenu(program);
}

}  // namespace vantrel
