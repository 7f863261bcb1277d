#pragma once
// The four fixed lines of the side-by-side table, shared by the screen and the printed reports.
#include <string_view>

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

static_assert(TableTitleLine.size() == 69);
static_assert(TableColumnTitles.size() == 78);
static_assert(TableColumnRules.size() == 79);
static_assert(PairRowPicture.size() == 79);

}  // namespace vantrel
