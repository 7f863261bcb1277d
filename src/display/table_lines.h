#pragma once
// The four fixed lines of the side-by-side table, shared by the screen and the printed reports.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loan/loan_state.h"
#include "text/picture_format.h"

namespace vantrel {

inline constexpr std::string_view TableTitleLine =
    "              Amortization 1                           Amortization 2";
inline constexpr std::string_view TableColumnTitles =
    "     Interest   Principal     Balance         Interest   Principal     Balance";
inline constexpr std::string_view TableColumnRules =
    "     --------   ---------    ---------        --------   ---------    ---------";
// Month, then interest, principal and balance of each schedule.
inline constexpr std::string_view PairRowPicture =
    "### ######.##   ######.##   #######.##   ### ######.##   ######.##   #######.##";

// One half of a PairRowPicture row: the month and that month's interest, principal and balance.
inline std::array<PrintItem, 4> MonthItems(const AmortizationSchedule& schedule, int16_t month) {
  const auto m = static_cast<std::size_t>(month);
  return {IntegerItem(month), SingleItem(schedule.MonthInterest[m]),
          SingleItem(schedule.MonthPrincipal[m]), SingleItem(schedule.MonthBalance[m])};
}

static_assert(TableTitleLine.size() == 69);
static_assert(TableColumnTitles.size() == 78);
static_assert(TableColumnRules.size() == 79);
static_assert(PairRowPicture.size() == 79);

}  // namespace vantrel
