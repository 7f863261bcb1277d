#include "print/reports.h"

#include <algorithm>
#include <string_view>

#include "display/table_lines.h"
#include "loan/checked_math.h"
#include "loan/schedules.h"
#include "print/printer_line.h"
#include "text/picture_format.h"

namespace vantrel {

namespace {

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
  return static_cast<int16_t>(std::min(count, kMaxMonths));
}

void PrintColumnHeads(Program& program) {
  PrintText(program, {TableColumnTitles});
  PrintText(program, {TableColumnRules});
}

// Months 1 to count of one schedule in two columns: the left runs down from month 1, the right
// continues after it. An odd count leaves the last row's right half empty.
void PrintTwoColumnTable(Program& program, const AmortizationSchedule& schedule, int count) {
  const int16_t months = TableRows(count);
  program.print.HalfCount = static_cast<int16_t>((months + 1) / 2);
  PrintColumnHeads(program);
  for (int16_t i = 1; i <= program.print.HalfCount; ++i) {
    const int16_t right = static_cast<int16_t>(program.print.HalfCount + i);
    PrintPictureLine(program, PairRowPicture, [&] {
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
  PrintPictureLine(program, kRightTotalsPicture,
                   {SingleItem(schedule.InterestTotal), SingleItem(schedule.PrincipalTotal)});
}

void PrintAmortization1(Program& program) {
  PrintText(program, {""});
  PrintTwoColumnTable(program, program.loan.Schedule1, program.loan.input.Terms);
}

void PrintAmortization2(Program& program) {
  PrintText(program, {kReport2Title});
  PrintText(program, {""});
  PrintTwoColumnTable(program, program.loan.Schedule2, Payments2(program.loan));
}

void PrintWithPayment(Program& program) {
  const AmortizationSchedule& schedule = program.loan.Schedule2;
  float& total = program.print.PaymentTotal;
  PrintText(program, {kReport3Title});
  PrintText(program, {""});
  PrintText(program, {kPaymentColumnTitles});
  PrintText(program, {kPaymentColumnRules});
  total = 0;
  const int16_t payments = TableRows(Payments2(program.loan));
  for (int16_t i = 1; i <= payments; ++i) {
    const float interest = schedule.MonthInterest[i];
    const float principal = schedule.MonthPrincipal[i];
    PrintPictureLine(program, kPaymentRowPicture, [&] {
      const float payment = StoreSingle(Extended(interest) + principal);
      return std::vector<PrintItem>{IntegerItem(i), SingleItem(payment), SingleItem(interest),
                                    SingleItem(principal), SingleItem(schedule.MonthBalance[i])};
    });
    RunStep(program.errors, [&] { total = StoreSingle(Extended(interest) + principal + total); });
  }
  PrintText(program, {kPaymentTotalsRules});
  PrintPictureLine(
      program, kPaymentTotalsPicture,
      {SingleItem(total), SingleItem(schedule.InterestTotal), SingleItem(schedule.PrincipalTotal)});
}

void PrintBoth(Program& program) {
  const AmortizationSchedule& first = program.loan.Schedule1;
  const AmortizationSchedule& second = program.loan.Schedule2;
  PrintColumnHeads(program);
  const int16_t rows = TableRows(program.loan.Schedule2End);
  for (int16_t i = 1; i <= rows; ++i) {
    PrintPictureLine(program, PairRowPicture, [&] {
      const auto left = MonthItems(first, i);
      const auto right = MonthItems(second, i);
      std::vector<PrintItem> items(left.begin(), left.end());
      items.insert(items.end(), right.begin(), right.end());
      return items;
    });
  }
  PrintText(program, {kPairTotalsRules});
  PrintPictureLine(program, kPairTotalsPicture,
                   {SingleItem(first.InterestTotal), SingleItem(first.PrincipalTotal),
                    SingleItem(second.InterestTotal), SingleItem(second.PrincipalTotal)});
}

}  // namespace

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
