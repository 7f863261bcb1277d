/*
 * A menu window is opened, then one key at a time is read and turned into a report until Esc.
 * Report 1 first puts a two-choice question on the screen. PrintMenuReport sends the header parts,
 * the report body and the end of the job through one PrinterOutput, whose references let the
 * printed column carry over from write to write.
 */
#include "print/print_menu.h"

#include "platform/choose_option.h"
#include "platform/window_kit.h"
#include "print/report_header.h"
#include "print/reports.h"

namespace vantrel {

namespace {

constexpr uint8_t kReportKeyEsc = 27;
constexpr uint8_t kReportKey1 = 49;  // "1"
constexpr uint8_t kReportKey5 = 53;  // "5"

constexpr Question kComparisonQuestion{.row = 10,
                                       .column = 29,
                                       .prompt = "Print Comparison as part of Header ?",
                                       .box_attribute = 12,
                                       .highlight_attribute = 31,
                                       .framed = true};

}  // namespace

void PrintMenuReport(PrinterOutput out, const LoanState& loan, int report, bool comparison) {
  if (report == 1) {
    // With the comparison the full header precedes the title; without it the short one follows the
    // title, so exactly one of them is printed.
    if (comparison) PrintReportHeader(out, loan);
    PrintReport1Title(out);
    if (!comparison) PrintShortHeader(out, loan);
  } else {
    PrintReportHeader(out, loan);
  }
  PrintReport(out, loan, report);
  EndPrintJob(out);
}

void OpenPrintMenu(Platform& platform, ErrorHandling& errors, const LoanState& loan,
                   PrintState& print, int16_t& exit_choice) {
  // Background 9 is taken modulo 8, so the attribute is 1 * 16 + 15 = 31.
  OpenWindow(platform, {.row = 8, .column = 28, .height = 8, .width = 25}, TextAttribute(15, 9),
             true);
  WindowCaption(platform, kCaptionTop, "Print Menu");
  WindowCaption(platform, kCaptionBottom, "");
  WindowText(platform, 1, 1, "  1)  Amortization 1");
  WindowText(platform, 2, 1, "  2)  Amortization 2");
  WindowText(platform, 3, 1, "  3)  With Payment");
  WindowText(platform, 4, 1, "  4)  Both 1 & 2");
  WindowText(platform, 5, 1, "  5)  Header Only");
  WindowColourText(platform, 6, 2, TextAttribute(10, 1), "*** Esc,  To Exit ***");
  PrintMenuLoop(platform, errors, loan, print, exit_choice);
}

void PrintMenuLoop(Platform& platform, ErrorHandling& errors, const LoanState& loan,
                   PrintState& print, int16_t& exit_choice) {
  PrinterOutput out{*platform.printer, errors, print};
  for (;;) {
    const uint8_t report_key = WaitKey(platform).LastCharacter();
    if (report_key == kReportKeyEsc) return;
    if (report_key < kReportKey1 || report_key > kReportKey5) continue;
    // Key "3" has code 51, and 51 - 49 + 1 gives report 3.
    const int report = report_key - kReportKey1 + 1;
    // Report 1 asks first whether the comparison header comes before its own.
    const bool comparison = report == 1 && ChooseSharedOption(platform, kComparisonQuestion,
                                                              exit_choice) == Choice::Left;
    // An answer other than Choice::Left still prints report 1, with the short header.
    PrintMenuReport(out, loan, report, comparison);
    // A spooler or a device may have written to the terminal while the report printed.
    RepaintScreen(platform);
  }
}

}  // namespace vantrel
