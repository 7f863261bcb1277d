/*
 * Prints the heading lines of a loan report: the comparison of both schedules, a short summary of
 * one, or a title alone. Each function builds its lines from the loan's inputs and summary figures
 * and hands them to the printer output one after another, so the order of the calls is the order
 * on paper. The loan is only read here, and the small helpers turn its numbers into text pieces.
 */
#include "print/report_header.h"

#include <cstdint>
#include <string>
#include <vector>

#include "loan/summary.h"
#include "print/printer_line.h"
#include "text/money_text.h"
#include "text/number_text.h"
#include "words/mode_words.h"
#include "words/table_lines.h"

namespace vantrel {

namespace {

// Only trailing blanks are cut. A leading blank from NumberText, if there is one, stays and parts
// the number from labels such as "Payment:", which end without a space.
std::string Count(int16_t count) {
  return TrimRight(NumberText(count));
}
std::string Rate(float rate) {
  return TrimRight(NumberText(rate));
}

// The right half of header line 5: how Amortization 2 pays the loan off faster.
std::string ModeText(const LoanInput& input) {
  const PayoffMode mode = PayoffModeShown(input);
  // Only this mode prints a sum of money; any other leaves the wording to PrincipalsWords.
  // TrimLeft drops the amount's padding, so the gap after "Plus" keeps its width.
  if (mode == PayoffMode::MonthlyAmount) {
    return std::string(" 1 Principal") + " Plus        " +
           TrimLeft(MoneyText(input.monthly_amount));
  }
  return PrincipalsWords(input, mode);
}

}  // namespace

void PrintReportHeader(PrinterOutput out, const LoanState& loan) {
  const LoanInput& input = loan.input;
  PrintText(out, {kTableTitleLine});
  PrintItems(out, [&] {
    const std::string apr = Rate(input.apr_shown);
    return std::vector<std::string>{
        "    APR:", apr, "%", "                                  APR:", apr, "%"};
  });
  PrintItems(out, [&] {
    return std::vector<std::string>{"    Amount Financed:", MoneyText(input.balance),
                                    "          Amount Financed:", MoneyText(input.balance)};
  });
  // Line 4 goes out in two writes; the right half continues the same printed line.
  PrintItems(
      out,
      [&] {
        return std::vector<std::string>{"    Payment:", Count(input.terms), " @   ",
                                        MoneyText(RegularPayment(loan)), "          Payment: "};
      },
      LineEnd::Open);
  // Completes the line left open above, so nothing may be printed between the two writes. With a
  // monthly amount of 50 the payment count is followed by @ and input.payment; with 0 the count
  // stands alone.
  PrintItems(out, [&] {
    std::vector<std::string> items{Count(Payments2(loan))};
    if (input.monthly_amount > 0) {
      items.push_back(" @   ");
      items.push_back(MoneyText(input.payment));
    }
    return items;
  });
  PrintItems(out, [&] {
    return std::vector<std::string>{"    1 Principal                              ",
                                    ModeText(input)};
  });
  PrintItems(out, [&] {
    return std::vector<std::string>{"    Interest Paid   " + MoneyText(InterestPaid1(loan)) +
                                    "          Interest Paid   " + MoneyText(InterestPaid2(loan))};
  });
  PrintItems(out, [&] {
    return std::vector<std::string>{"    Principal Paid  " + MoneyText(PrincipalPaid1(loan)) +
                                    "          Principal Paid  " + MoneyText(PrincipalPaid2(loan))};
  });
  PrintItems(out, [&] {
    return std::vector<std::string>{"    Total Paid      " + MoneyText(TotalPaid1(loan)) +
                                    "          Total Paid      " + MoneyText(TotalPaid2(loan))};
  });
  // Interest Saved and Last Payment have no left half. The blanks in their literals take its
  // place, so a change to the left half's width must be made there too.
  PrintItems(out, [&] {
    return std::vector<std::string>{
        "                                              Interest Saved  " +
        MoneyText(InterestSaved(loan))};
  });
  PrintItems(out, [&] {
    return std::vector<std::string>{
        "                                              Last Payment    " +
        MoneyText(LastPayment(loan))};
  });
  PrintText(out, {""});
  PrintText(out, {""});
}

// Ends without blank lines, unlike the full header; PrintAmortization1 begins with one of its own.
void PrintShortHeader(PrinterOutput out, const LoanState& loan) {
  const LoanInput& input = loan.input;
  PrintItems(out, [&] {
    return std::vector<std::string>{"Amount Financed:", MoneyText(input.balance)};
  });
  PrintItems(out, [&] {
    return std::vector<std::string>{"Payment:", Count(input.terms), " @   ",
                                    MoneyText(RegularPayment(loan))};
  });
  PrintItems(out, [&] { return std::vector<std::string>{"APR:", Rate(input.apr_shown), "%"}; });
}

void PrintReport1Title(PrinterOutput out) {
  PrintText(out, {"                                 Amortization 1"});
}

}  // namespace vantrel
