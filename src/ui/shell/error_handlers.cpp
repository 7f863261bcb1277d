#include "shell/error_handlers.h"

#include <chrono>

#include "platform/window_kit.h"

namespace vantrel {

namespace {

constexpr std::chrono::seconds kDataErrorPause{4};

void OpenErrorWindow(Platform& platform, const char* title) {
  OpenWindow(platform, {.row = 17, .column = 44, .height = 8, .width = 35}, TextAttribute(14, 9),
             true);
  WindowCaption(platform, kCaptionTop, title);
}

}  // namespace

Recovery DataErrorHandler(Program& program) {
  Platform& platform = program.platform;
  OpenErrorWindow(platform, " Data Error ");
  WindowCentreLine(platform, 2, "This loan will not amortize.");
  WindowCentreLine(platform, 4, "Try different values.");
  PauseForKey(platform, kDataErrorPause);
  CloseWindow(platform);
  return Recovery::SkipStep;
}

Recovery DeviceErrorHandler(Program& program, int16_t fault) {
  Platform& platform = program.platform;
  OpenErrorWindow(platform, " Device Error ");
  if (fault == kFaultDeviceFault) {
    WindowCentreLine(platform, 2, "Check Printer");
  } else if (fault == kFaultOutOfPaper) {
    WindowCentreLine(platform, 2, "Printer out of paper");
  } else {
    WindowCentreLine(platform, 2, "Program Halted.");
    WindowCentreLine(platform, 3, "Check Printer Ect.");
  }
  WindowCentreLine(platform, 4, "Press space bar to continue.");
  // A key typed while the printer was still being waited for (the window came when the wait ran
  // out) would close the window as it opened: the window is answered only once it is seen.
  DropTypedKeys(platform);
  WaitKey(platform);
  CloseWindow(platform);
  // Repeating an arithmetic step could never succeed: after the key it is skipped instead.
  return IsArithmeticFault(fault) ? Recovery::SkipStep : Recovery::RepeatStep;
}

void InstallErrorHandlers(Program& program) {
  program.errors.handle = [&program](ErrorHandlerKind kind, int16_t fault) {
    return kind == ErrorHandlerKind::DataErrorHandler ? DataErrorHandler(program)
                                                      : DeviceErrorHandler(program, fault);
  };
}

}  // namespace vantrel
