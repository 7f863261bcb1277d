/*
 * Prints one month of both schedules as a single screen row, feeding eight values in order, four
 * from each schedule, into one picture line.
 */
#include "display/table_row.h"

#include <cstddef>

#include "display/screen_channel.h"
#include "display/table_lines.h"
#include "text/picture_format.h"

namespace vantrel {

namespace {

// The month indexes the arrays unchecked, so the caller must keep it within them. ends_line is
// true just for the second schedule, whose balance closes the row.
void PutScheduleMonth(PictureLine& line, const AmortizationSchedule& schedule, int16_t month,
                      bool ends_line) {
  const auto m = static_cast<std::size_t>(month);
  PutPictureItem(line, IntegerItem(month));
  PutPictureItem(line, SingleItem(schedule.MonthInterest[m]));
  PutPictureItem(line, SingleItem(schedule.MonthPrincipal[m]));
  PutPictureItem(line, SingleItem(schedule.MonthBalance[m], ends_line));
}

}  // namespace

void PrintTableRow(TextScreen& screen, const LoanState& loan, int16_t month) {
  ScreenChannel channel(screen);
  PictureLine line = BeginPictureLine(PairRowPicture, channel);
  PutScheduleMonth(line, loan.Schedule1, month, false);
  PutScheduleMonth(line, loan.Schedule2, month, true);
}

}  // namespace vantrel
