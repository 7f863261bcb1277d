#pragma once
// The four fixed lines of the side-by-side table, shared by the screen and the printed reports.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loan/loan_state.h"
#include "text/picture_field.h"

namespace vantrel {

inline constexpr std::string_view kTableTitleLine =
    "              Amortization 1                           Amortization 2";
inline constexpr std::string_view kTableColumnTitles =
    "     Interest   Principal     Balance         Interest   Principal     Balance";
inline constexpr std::string_view kTableColumnRules =
    "     --------   ---------    ---------        --------   ---------    ---------";
// Month, then interest, principal and balance of each schedule.
inline constexpr std::string_view kPairRowPicture =
    "### ######.##   ######.##   #######.##   ### ######.##   ######.##   #######.##";

// One half of a kPairRowPicture row: the month and that month's interest, principal and balance.
inline std::array<PrintItem, 4> MonthItems(const AmortizationSchedule& schedule, int16_t month) {
  const auto m = static_cast<std::size_t>(month);
  return {IntegerItem(month), SingleItem(schedule.month_interest[m]),
          SingleItem(schedule.month_principal[m]), SingleItem(schedule.month_balance[m])};
}

static_assert(kTableTitleLine.size() == 69);
static_assert(kTableColumnTitles.size() == 78);
static_assert(kTableColumnRules.size() == 79);
static_assert(kPairRowPicture.size() == 79);

}  // namespace vantrel
