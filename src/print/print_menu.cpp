/*
 * Shows the print menu in a window and prints the chosen report for each key from 1 to 5 until
 * Esc. A choice prints its header lines first, then the body through PrintReport, and closes with
 * EndPrintJob, so that each choice is a print job of its own. Report 1 differs in asking which
 * header to print.
 */
#include "print/print_menu.h"

#include <cstdint>

#include "platform/window_kit.h"
#include "print/printer_line.h"
#include "print/report_header.h"
#include "print/reports.h"

namespace vantrel {

namespace {

constexpr uint8_t kReportKeyEsc = 27;
constexpr uint8_t kReportKey1 = 49;  // "1"
constexpr uint8_t kReportKey5 = 53;  // "5"

// Report 1 asks whether the comparison header comes first; the answer is kept in the choice it
// shares with the exit question.
bool ComparisonWanted(Program& program) {
  Platform& platform = program.platform;
  // The highlight starts from what exit_choice already holds: an odd value puts it on Yes, an even
  // one on No.
  ChooseOption(platform, 10, 29, 0, "Print Comparison as part of Header ?",
               program.shell.exit_choice, 12, 31, kFrameDouble, 0);
  // Esc leaves 257 in exit_choice, which is not 0 either, so the exit key is tested too and Esc
  // counts as No.
  return platform.kit.exit_key == 0 && program.shell.exit_choice != 0;
}

void PrintAmortization1Report(Program& program) {
  const bool comparison = ComparisonWanted(program);
  // The title goes below the comparison header but above the short one, hence the two tests around
  // it.
  if (comparison) PrintReportHeader(program);
  PrintReport1Title(program);
  if (!comparison) PrintShortHeader(program);
  PrintReport(program, 1);
}

}  // namespace

void OpenPrintMenu(Program& program) {
  Platform& platform = program.platform;
  OpenWindow(platform, 8, 28, 8, 25, TextAttribute(15, 9), kFrameDouble, 0, 0);
  WindowCaption(platform, kCaptionTop, "Print Menu");
  WindowCaption(platform, kCaptionBottom, "");
  WindowText(platform, 1, 1, "  1)  Amortization 1");
  WindowText(platform, 2, 1, "  2)  Amortization 2");
  WindowText(platform, 3, 1, "  3)  With Payment");
  WindowText(platform, 4, 1, "  4)  Both 1 & 2");
  WindowText(platform, 5, 1, "  5)  Header Only");
  WindowColourText(platform, 6, 2, TextAttribute(10, 1), "*** Esc,  To Exit ***");
  PrintMenuLoop(program);
}

void PrintMenuLoop(Program& program) {
  for (;;) {
    const uint8_t report_key = WaitKey(program.platform).LastCharacter();
    if (report_key == kReportKeyEsc) return;
    if (report_key < kReportKey1 || report_key > kReportKey5) continue;
    const int report = report_key - kReportKey1 + 1;
    if (report == 1) {
      PrintAmortization1Report(program);
    } else {
      PrintReportHeader(program);
      // Report 5 adds nothing here, so its job holds the header alone.
      PrintReport(program, report);
    }
    EndPrintJob(program);
  }
}

}  // namespace vantrel
