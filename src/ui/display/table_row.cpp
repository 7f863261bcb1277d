/*
 * Prints one month of both schedules as a single line through one shared picture.
 */
#include "display/table_row.h"

#include <array>

#include "display/screen_channel.h"
#include "text/picture_line.h"
#include "words/table_lines.h"

namespace vantrel {

namespace {

void PutScheduleMonth(PictureLine& line, const AmortizationSchedule& schedule, int16_t month,
                      bool ends_line) {
  std::array<PrintItem, 4> items = MonthItems(schedule, month);
  // Only the second schedule's last item ends the line; the first leaves it open for its
  // neighbour.
  items.back().ends_line = ends_line;
  for (const PrintItem& item : items) PutPictureItem(line, item);
}

}  // namespace

void PrintTableRow(TextScreen& screen, const LoanState& loan, int16_t month) {
  ScreenChannel channel(screen);
  PictureLine line = BeginPictureLine(kPairRowPicture, channel);
  // The order matters: both calls advance the same PictureLine, left half first.
  PutScheduleMonth(line, loan.schedule1, month, false);
  PutScheduleMonth(line, loan.schedule2, month, true);
}

}  // namespace vantrel
