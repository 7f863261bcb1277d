/*
 * Computes both schedules, draws the fixed headings and pages the table below them until Esc or
 * the last page leads to the print menu. program.display.viewer_month carries the position from
 * page to page; it is not reset here, so the first page starts one month after the value found on
 * entry.
 */
#include "display/schedule_viewer.h"

#include <string_view>

#include "display/summary_windows.h"
#include "display/table_row.h"
#include "loan/schedules.h"
#include "loan/summary.h"
#include "platform/close_all_windows.h"
#include "print/print_menu.h"
#include "table/table_lines.h"

namespace vantrel {

namespace {

constexpr int kTableTop = 4;
// The totals windows begin at row 17, directly below.
constexpr int kTableBottom = 16;
constexpr int kPageMonths = 12;

void WriteHeadingLine(TextScreen& screen, int row, std::string_view text) {
  MoveCursor(screen, row, 1);
  WriteAtCursor(screen, text);
  EndLine(screen);
}

// Always twelve rows, past the end of either schedule too: their months show zeros.
void PrintPage(Program& program) {
  for (int row = 0; row < kPageMonths; ++row) {
    ++program.display.viewer_month;
    PrintTableRow(program.platform.screen, program.loan, program.display.viewer_month);
  }
}

}  // namespace

void ShowSchedules(Program& program) {
  Platform& platform = program.platform;
  TextScreen& screen = platform.screen;
  CloseAllWindows(platform);
  ComputeSchedules(program.loan, program.errors);
  WriteHeadingLine(screen, 1, kTableTitleLine);
  WriteHeadingLine(screen, 2, kTableColumnTitles);
  WriteHeadingLine(screen, 3, kTableColumnRules);
  SetPrintArea(screen, kTableTop, kTableBottom);
  PrintPage(program);
  // Set before the totals windows open, because their figures are steps run under the active
  // handler.
  program.errors.active_error_handler = ErrorHandlerKind::DeviceErrorHandler;
  ShowSummaryWindows(program);
  // Starting from 0 with 30 payments, pages end at months 12, 24 and 36, and 36 stops the loop.
  while (program.display.viewer_month < Payments2(program.loan)) {
    if (WaitKey(platform).LastCharacter() == keys::kEsc) {
      OpenPrintMenu(program);
      return;
    }
    PrintPage(program);
  }
  WaitKey(platform);  // after the last page any key will do
  OpenPrintMenu(program);
}

}  // namespace vantrel
