/*
 * Writes both schedules side by side as CSV text, with LengthsOf deciding how many rows there are
 * and which half of each is filled.
 */
#include "loan_export/csv_schedules.h"

#include <cstddef>

#include "loan_export/schedule_lengths.h"
#include "loan_export/table_amount.h"

namespace vantrel {

namespace {

constexpr std::string_view kCsvLineEnd = "\r\n";

void AppendMonth(std::string& csv, const AmortizationSchedule& schedule, int month, bool shown) {
  const auto m = static_cast<std::size_t>(month);
  for (const float amount :
       {schedule.month_interest[m], schedule.month_principal[m], schedule.month_balance[m]}) {
    csv += ',';
    // The comma goes in before this test, so a month past the end still fills its three columns.
    // Plain leaves out thousands commas, which would split an amount into two cells.
    if (shown) csv += TableAmount(amount, Thousands::Plain);
  }
}

}  // namespace

std::string SchedulesCsv(const LoanState& loan) {
  const ScheduleLengths lengths = LengthsOf(loan);
  std::string csv(kCsvHeader);
  csv += kCsvLineEnd;
  for (int month = 1; month <= lengths.rows; ++month) {
    csv += std::to_string(month);
    AppendMonth(csv, loan.schedule1, month, month <= lengths.months1);
    AppendMonth(csv, loan.schedule2, month, month <= lengths.months2);
    csv += kCsvLineEnd;
  }
  return csv;
}

}  // namespace vantrel
