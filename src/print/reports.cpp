/*
 * Prints the body of a report: the month rows of one or both amortization schedules, then their
 * totals. PrintReport picks the layout, and each line goes out through PrintText or
 * PrintPictureLine. The functions that make a row's items may run again when a write is repeated,
 * so they only read the schedules and change no running sum. The row count and the payment total
 * are kept in program.print.
 */
#include "print/reports.h"

#include <algorithm>
#include <string_view>

#include "loan/checked_math.h"
#include "loan/summary.h"
#include "print/printer_line.h"
#include "table/table_lines.h"
#include "text/picture_field.h"

namespace vantrel {

namespace {

// The left half stays blank, so that the totals of a two-column table stand under its right half.
constexpr std::string_view kRightTotalsRules =
    "                                              --------    --------";
constexpr std::string_view kRightTotalsPicture =
    "                                             ######.##   ######.##";
constexpr std::string_view kPairTotalsRules =
    "     --------    --------                     --------    --------";
constexpr std::string_view kPairTotalsPicture =
    "    ######.##   ######.##                    ######.##   ######.##";
constexpr std::string_view kPaymentColumnTitles =
    "        Payment     Interest     Principal      Balance";
constexpr std::string_view kPaymentColumnRules =
    "      ----------   ----------   ----------    ----------";
constexpr std::string_view kPaymentRowPicture =
    "###   #######.##   #######.##   #######.##    #######.##";
constexpr std::string_view kPaymentTotalsRules = "      ----------   ----------   ----------";
// The six leading blanks take the place of the month number and the gap after it, so each total
// stands under its column.
constexpr std::string_view kPaymentTotalsPicture = "      ###,###.##   ###,###.##   ###,###.##";
constexpr std::string_view kReport2Title = "                                 Amortization 2";
constexpr std::string_view kReport3Title = "                 Amortization 2 With Payment";

// The tables end at month 360; no count reaches past them, whatever the loan says.
int16_t TableRows(int count) {
  // The cap comes before the narrowing to 16 bits, so a large count cannot wrap: 40000 gives 360.
  // A count of zero or less passes through, and the loops then print no rows.
  return static_cast<int16_t>(std::min(count, kMaxMonths));
}

void PrintColumnHeads(Program& program) {
  PrintText(program, {kTableColumnTitles});
  PrintText(program, {kTableColumnRules});
}

// Months 1 to count of one schedule in two columns: the left runs down from month 1, the right
// continues after it. An odd count leaves the last row's right half empty.
void PrintTwoColumnTable(Program& program, const AmortizationSchedule& schedule, int count) {
  const int16_t months = TableRows(count);
  // Rounded up, so that an odd count gives the left column the extra month: 7 months make 4 rows,
  // pairing 1 with 5, 2 with 6 and 3 with 7, and month 4 stands alone.
  program.print.half_count = static_cast<int16_t>((months + 1) / 2);
  PrintColumnHeads(program);
  for (int16_t i = 1; i <= program.print.half_count; ++i) {
    const int16_t right = static_cast<int16_t>(program.print.half_count + i);
    PrintPictureLine(program, kPairRowPicture, [&] {
      const auto left = MonthItems(schedule, i);
      std::vector<PrintItem> items(left.begin(), left.end());
      if (right <= months) {
        const auto continued = MonthItems(schedule, right);
        items.insert(items.end(), continued.begin(), continued.end());
      }
      return items;
    });
  }
  PrintText(program, {kRightTotalsRules});
  // These are the sums stored in the schedule, not added up from the rows printed above.
  PrintPictureLine(program, kRightTotalsPicture,
                   {SingleItem(schedule.interest_total), SingleItem(schedule.principal_total)});
}

void PrintAmortization1(Program& program) {
  // No title here: the menu prints that of report 1 beforehand, as its place depends on the header
  // chosen.
  PrintText(program, {""});
  PrintTwoColumnTable(program, program.loan.schedule1, program.loan.input.terms);
}

void PrintAmortization2(Program& program) {
  PrintText(program, {kReport2Title});
  PrintText(program, {""});
  PrintTwoColumnTable(program, program.loan.schedule2, Payments2(program.loan));
}

void PrintWithPayment(Program& program) {
  const AmortizationSchedule& schedule = program.loan.schedule2;
  float& total = program.print.payment_total;
  PrintText(program, {kReport3Title});
  PrintText(program, {""});
  PrintText(program, {kPaymentColumnTitles});
  PrintText(program, {kPaymentColumnRules});
  // The total lives in program.print and outlasts the report, so without this a second printing
  // would add to the first.
  total = 0;
  const int16_t payments = TableRows(Payments2(program.loan));
  for (int16_t i = 1; i <= payments; ++i) {
    const float interest = schedule.month_interest[i];
    const float principal = schedule.month_principal[i];
    PrintPictureLine(program, kPaymentRowPicture, [&] {
      // The payment is worked out from the row's two parts, added as Extended and stored as a
      // single at the end: interest 500.00 and principal 99.50 print as 599.50.
      const float payment = StoreSingle(Extended(interest) + principal);
      return std::vector<PrintItem>{IntegerItem(i), SingleItem(payment), SingleItem(interest),
                                    SingleItem(principal), SingleItem(schedule.month_balance[i])};
    });
    // A step of its own after the row is printed: inside the row's function, a repeated write
    // would add the month twice. The assignment comes last, so a fault in the sum leaves the total
    // as it was for the repetition.
    RunStep(program.errors, [&] { total = StoreSingle(Extended(interest) + principal + total); });
  }
  PrintText(program, {kPaymentTotalsRules});
  PrintPictureLine(program, kPaymentTotalsPicture,
                   {SingleItem(total), SingleItem(schedule.interest_total),
                    SingleItem(schedule.principal_total)});
}

// Sets the same month of both schedules side by side, where PrintTwoColumnTable pairs different
// months of one schedule.
void PrintBoth(Program& program) {
  const AmortizationSchedule& first = program.loan.schedule1;
  const AmortizationSchedule& second = program.loan.schedule2;
  PrintColumnHeads(program);
  // The end of schedule 2 sets the number of rows for both halves, so the first schedule's months
  // are listed only that far, while its totals below are still the stored ones.
  const int16_t rows = TableRows(program.loan.schedule2_end);
  for (int16_t i = 1; i <= rows; ++i) {
    PrintPictureLine(program, kPairRowPicture, [&] {
      const auto left = MonthItems(first, i);
      const auto right = MonthItems(second, i);
      std::vector<PrintItem> items(left.begin(), left.end());
      items.insert(items.end(), right.begin(), right.end());
      return items;
    });
  }
  PrintText(program, {kPairTotalsRules});
  PrintPictureLine(program, kPairTotalsPicture,
                   {SingleItem(first.interest_total), SingleItem(first.principal_total),
                    SingleItem(second.interest_total), SingleItem(second.principal_total)});
}

}  // namespace

// Prints the body only; the caller must have printed the header before. A number outside 1 to 4
// prints nothing.
void PrintReport(Program& program, int report) {
  switch (report) {
    case 1:
      PrintAmortization1(program);
      break;
    case 2:
      PrintAmortization2(program);
      break;
    case 3:
      PrintWithPayment(program);
      break;
    case 4:
      PrintBoth(program);
      break;
    default:  // report 5, "Header Only"
      break;
  }
}

}  // namespace vantrel
