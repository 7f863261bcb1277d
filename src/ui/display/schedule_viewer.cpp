/*
 * Draws the paired schedules a page at a time and lets keys turn the pages. The month counter in
 * DisplayState carries the position from page to page, and ShowSchedules computes the loan before
 * anything prints from it.
 */
#include "display/schedule_viewer.h"

#include <string_view>

#include "display/summary_windows.h"
#include "display/table_row.h"
#include "loan/schedules.h"
#include "loan/summary.h"
#include "platform/close_all_windows.h"
#include "words/table_lines.h"

namespace vantrel {

namespace {

void WriteHeadingLine(TextScreen& screen, int row, std::string_view text) {
  MoveCursor(screen, row, 1);
  WriteAtCursor(screen, text);
  EndLine(screen);
}

// Always twelve rows, past the end of either schedule too: their months show zeros.
void PrintPage(TextScreen& screen, const LoanState& loan, DisplayState& display) {
  for (int row = 0; row < kPageMonths; ++row) {
    // Stepped before printing, so a counter at 0 gives months 1 to 12.
    ++display.viewer_month;
    PrintTableRow(screen, loan, display.viewer_month);
  }
}

}  // namespace

void ShowSchedules(Platform& platform, ErrorHandling& errors, LoanState& loan,
                   DisplayState& display) {
  TextScreen& screen = platform.screen;
  CloseAllWindows(platform);
  ComputeSchedules(loan, errors);
  WriteHeadingLine(screen, 1, kTableTitleLine);
  WriteHeadingLine(screen, 2, kTableColumnTitles);
  WriteHeadingLine(screen, 3, kTableColumnRules);
  // Set after the headings, so that scrolling months leave rows 1 to 3 in place.
  SetPrintArea(screen, kTableTop, kTableBottom);
  PrintPage(screen, loan, display);
  // Must precede the totals windows, whose figures run as steps under the active handler.
  errors.active_error_handler = ErrorHandlerKind::DeviceErrorHandler;
  ShowSummaryWindows(platform, errors, loan);
  // With 30 payments in the second schedule, pages end at months 12, 24 and 36.
  while (display.viewer_month < Payments2(loan)) {
    if (WaitKey(platform).LastCharacter() == keys::kEsc) return;
    PrintPage(screen, loan, display);
  }
  WaitKey(platform);  // after the last page any key will do
}

}  // namespace vantrel
