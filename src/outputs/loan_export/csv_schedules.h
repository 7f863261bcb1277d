#pragma once
// Both schedules as CSV for spreadsheets: one row per month, the amounts rounded as the schedule
// table rounds them.
#include <string>
#include <string_view>

#include "loan/loan_state.h"

namespace vantrel {

inline constexpr std::string_view kCsvHeader =
    "month,interest_1,principal_1,balance_1,interest_2,principal_2,balance_2";

// RFC 4180 with CR LF line ends: the header, then months 1 to the larger of Terms and Payments2.
// A month past a schedule's end (past Terms for Amortization 1, past Payments2 for
// Amortization 2) has empty cells for that schedule.
std::string SchedulesCsv(const LoanState& loan);

}  // namespace vantrel
