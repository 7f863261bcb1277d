#include "cli/csv_schedules.h"

#include <algorithm>
#include <cstddef>

#include "loan/summary.h"
#include "text/number_text.h"
#include "text/picture_field.h"

namespace vantrel {

namespace {

constexpr std::string_view kCsvLineEnd = "\r\n";

// The table's own picture field with two decimals, as wide as a field may be: the rounding
// depends on the decimals alone, so the cents are those of the table.
constexpr PictureField kAmountField{kMaxPictureFieldWidth - 4, true, 2, false};

std::string AmountCell(float amount) {
  std::string text = TrimLeft(FormatPictureField(SingleItem(amount), kAmountField));
  // A number too long even for this field comes whole after the overflow mark.
  if (!text.empty() && text.front() == kOverflowMark) text.erase(0, 1);
  return text;
}

void AppendMonth(std::string& csv, const AmortizationSchedule& schedule, int month, bool shown) {
  const auto m = static_cast<std::size_t>(month);
  for (const float amount :
       {schedule.month_interest[m], schedule.month_principal[m], schedule.month_balance[m]}) {
    csv += ',';
    if (shown) csv += AmountCell(amount);
  }
}

}  // namespace

std::string SchedulesCsv(const LoanState& loan) {
  const int terms = loan.input.terms;
  const int payments2 = Payments2(loan);
  // The tables end at month 360, whatever the counts say.
  const int months = std::min(std::max(terms, payments2), kMaxMonths);
  std::string csv(kCsvHeader);
  csv += kCsvLineEnd;
  for (int month = 1; month <= months; ++month) {
    csv += std::to_string(month);
    AppendMonth(csv, loan.schedule1, month, month <= terms);
    AppendMonth(csv, loan.schedule2, month, month <= payments2);
    csv += kCsvLineEnd;
  }
  return csv;
}

}  // namespace vantrel
