#include "print/print_menu.h"

#include "platform/window_kit.h"

namespace vantrel {

// Stand-in until printing lands: the menu window, left with Esc.
void OpenPrintMenu(Program& program) {
  OpenWindow(program.platform, 8, 28, 8, 25, TextAttribute(15, 9), kFrameDouble, 0, 0);
  WindowCaption(program.platform, kCaptionTop, "Print Menu");
  while (WaitKey(program.platform).LastCharacter() != 27) {
  }
}

}  // namespace vantrel
