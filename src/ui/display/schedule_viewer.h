#pragma once
// The side-by-side schedule table with its totals windows, paged twelve months at a time.
#include "core/steps.h"
#include "display/display_state.h"
#include "loan/loan_state.h"
#include "platform/platform.h"

namespace vantrel {

// The table occupies rows 1 to 16: three heading rows, then the scrolling area of the months.
inline constexpr int kTableTop = 4;
inline constexpr int kTableBottom = 16;
inline constexpr int kPageMonths = 12;

// Closes the entry screen's windows, computes both schedules, shows the first page and the
// totals windows (from where on faults go to the device-error handler) and turns the pages;
// returns on Esc or on the key after the last page, with the table and the windows left shown.
void ShowSchedules(Platform& platform, ErrorHandling& errors, LoanState& loan,
                   DisplayState& display);

}  // namespace vantrel
