/*
 * Prints the body of a chosen report: one schedule folded into two columns, schedule 2 with its
 * payments, or both schedules side by side. PrintReport picks the function, which sends headings,
 * then one picture line for each row, then rules and totals. The schedules are only read. The half
 * count and the running payment total live in the shared print state, so they outlast a report and
 * are set again before use.
 */
#include "print/reports.h"

#include <algorithm>
#include <string_view>

#include "loan/checked_math.h"
#include "loan/summary.h"
#include "print/printer_line.h"
#include "text/picture_field.h"
#include "words/table_lines.h"

namespace vantrel {

namespace {

// Rules and pictures are matched by column, and each totals or payment picture has one field for
// each item its caller passes: two here, four for the pair totals, five in a payment row and three
// in the payment totals. A change to one means changing its partners.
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
constexpr std::string_view kPaymentTotalsPicture = "      ###,###.##   ###,###.##   ###,###.##";
constexpr std::string_view kReport2Title = "                                 Amortization 2";
constexpr std::string_view kReport3Title = "                 Amortization 2 With Payment";

// The tables end at month 360; no count reaches past them, whatever the loan says.
int16_t TableRows(int count) {
  // The cap comes before the narrowing to int16_t: 400 becomes 360. A count of 0 passes through
  // unchanged, and the row loops then print nothing.
  return static_cast<int16_t>(std::min(count, kMaxMonths));
}

void PrintColumnHeads(PrinterOutput out) {
  PrintText(out, {kTableColumnTitles});
  PrintText(out, {kTableColumnRules});
}

// Months 1 to count of one schedule in two columns: the left runs down from month 1, the right
// continues after it. An odd count leaves the last row's right half empty.
void PrintTwoColumnTable(PrinterOutput out, const AmortizationSchedule& schedule, int count) {
  const int16_t months = TableRows(count);
  // Rounded up so that the left column takes the extra month. With 5 months the half is 3: the
  // rows pair 1 with 4 and 2 with 5, and month 3 stands alone because 6 is past the end.
  out.state.half_count = static_cast<int16_t>((months + 1) / 2);
  PrintColumnHeads(out);
  for (int16_t i = 1; i <= out.state.half_count; ++i) {
    const int16_t right = static_cast<int16_t>(out.state.half_count + i);
    PrintPictureLine(out, kPairRowPicture, [&] {
      const auto left = MonthItems(schedule, i);
      std::vector<PrintItem> items(left.begin(), left.end());
      // Besides leaving the half empty, this test keeps MonthItems from being asked for a month
      // beyond the count.
      if (right <= months) {
        const auto continued = MonthItems(schedule, right);
        items.insert(items.end(), continued.begin(), continued.end());
      }
      return items;
    });
  }
  // One schedule has one pair of totals, placed under the right half. They are the schedule's
  // stored totals, not sums of the printed rows.
  PrintText(out, {kRightTotalsRules});
  PrintPictureLine(out, kRightTotalsPicture,
                   {SingleItem(schedule.interest_total), SingleItem(schedule.principal_total)});
}

void PrintAmortization1(PrinterOutput out, const LoanState& loan) {
  // No title is printed here, unlike in reports 2 and 3; that of report 1 has its own function,
  // PrintReport1Title.
  PrintText(out, {""});
  PrintTwoColumnTable(out, loan.schedule1, loan.input.terms);
}

void PrintAmortization2(PrinterOutput out, const LoanState& loan) {
  PrintText(out, {kReport2Title});
  PrintText(out, {""});
  PrintTwoColumnTable(out, loan.schedule2, Payments2(loan));
}

void PrintWithPayment(PrinterOutput out, const LoanState& loan) {
  const AmortizationSchedule& schedule = loan.schedule2;
  float& total = out.state.payment_total;
  PrintText(out, {kReport3Title});
  PrintText(out, {""});
  PrintText(out, {kPaymentColumnTitles});
  PrintText(out, {kPaymentColumnRules});
  // The total is a reference into the print state and still holds the sum of an earlier run;
  // without this reset a second printing would add to it.
  total = 0;
  const int16_t payments = TableRows(Payments2(loan));
  for (int16_t i = 1; i <= payments; ++i) {
    const float interest = schedule.month_interest[i];
    const float principal = schedule.month_principal[i];
    PrintPictureLine(out, kPaymentRowPicture, [&] {
      // The schedule keeps no payment, so it is rebuilt from its parts: interest 500.00 and
      // principal 99.50 give 599.50.
      const float payment = StoreSingle(Extended(interest) + principal);
      return std::vector<PrintItem>{IntegerItem(i), SingleItem(payment), SingleItem(interest),
                                    SingleItem(principal), SingleItem(schedule.month_balance[i])};
    });
    // Kept outside the row's callable, so a month is added once however often that row is built.
    // The three values are summed in extended precision and rounded once, which can differ in the
    // last digits from adding the already rounded payment.
    RunStep(out.errors, [&] { total = StoreSingle(Extended(interest) + principal + total); });
  }
  PrintText(out, {kPaymentTotalsRules});
  PrintPictureLine(out, kPaymentTotalsPicture,
                   {SingleItem(total), SingleItem(schedule.interest_total),
                    SingleItem(schedule.principal_total)});
}

void PrintBoth(PrinterOutput out, const LoanState& loan) {
  const AmortizationSchedule& first = loan.schedule1;
  const AmortizationSchedule& second = loan.schedule2;
  PrintColumnHeads(out);
  // The row count comes from schedule2_end alone; the terms of schedule 1 play no part. Each row
  // shows the same month of both schedules.
  const int16_t rows = TableRows(loan.schedule2_end);
  for (int16_t i = 1; i <= rows; ++i) {
    PrintPictureLine(out, kPairRowPicture, [&] {
      const auto left = MonthItems(first, i);
      const auto right = MonthItems(second, i);
      std::vector<PrintItem> items(left.begin(), left.end());
      items.insert(items.end(), right.begin(), right.end());
      return items;
    });
  }
  PrintText(out, {kPairTotalsRules});
  PrintPictureLine(out, kPairTotalsPicture,
                   {SingleItem(first.interest_total), SingleItem(first.principal_total),
                    SingleItem(second.interest_total), SingleItem(second.principal_total)});
}

}  // namespace

void PrintReport(PrinterOutput out, const LoanState& loan, int report) {
  switch (report) {
    case 1:
      PrintAmortization1(out, loan);
      break;
    case 2:
      PrintAmortization2(out, loan);
      break;
    case 3:
      PrintWithPayment(out, loan);
      break;
    case 4:
      PrintBoth(out, loan);
      break;
    // Any number outside 1 to 4 ends here as well and prints nothing.
    default:  // report 5, "Header Only"
      break;
  }
}

}  // namespace vantrel
