// The comparison header, the short header and how their long lines break on the printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/report_header.h"
#include "print_fixture.h"
#include "report_oracle.h"
#include "support/large_loans.h"
#include "support/named_case.h"
#include "support/session.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::PrintedLines;
using testing::Session;

// A balance of 100,000 over 360 months with a regular payment of 699.21 at 7.5 percent, and an
// Amortization 2 of 290 payments with one principal.
void WorkedExample(Session& session) {
  LoanInput& input = session.loan();
  input.balance = 100000;
  input.terms = 360;
  input.payment = 699.21f;
  input.apr_shown = 7.5f;
  input.principals = 1;
  session.program().loan.schedule2_length = 290;
}

TEST(ShortHeader, PrintsTheWorkedExample) {
  Session session;
  WorkedExample(session);
  PrintShortHeader(session.Printing(), session.program().loan);
  EXPECT_EQ(PrintedLines(session.printer.bytes),
            (std::vector<std::string>{"Amount Financed:      100,000.00",
                                      "Payment: 360 @             699.21", "APR: 7.5%"}));
  // The text alone could not show this: one write holding all three lines would leave the same
  // bytes.
  EXPECT_EQ(session.printer.writes.size(), 3u) << "each line is one write";
}

TEST(ReportHeader, PrintsTheWorkedExampleLinesWhoseRightHalfFollowsTheLeft) {
  Session session;
  WorkedExample(session);
  PrintReportHeader(session.Printing(), session.program().loan);
  const std::vector<std::string> lines = PrintedLines(session.printer.bytes);
  // A wrong count ends the test here, so the fixed indexes below cannot read past the end of the
  // vector.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "              Amortization 1                           Amortization 2");
  EXPECT_EQ(lines[1], "    APR: 7.5%                                  APR: 7.5%");
  EXPECT_EQ(lines[2],
            "    Amount Financed:      100,000.00          Amount Financed:      100,000.00");
  // Outside monthly-amount mode the right half stops after the payment count. The two blanks
  // before 290 are the last blank of the label and the blank that leads the number.
  EXPECT_EQ(lines[3], "    Payment: 360 @             699.21          Payment:  290");
  EXPECT_EQ(lines[4], "    1 Principal                               2 Principals");
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11], "");
  // Line 4 goes out in two writes, the first without a line end.
  ASSERT_EQ(session.printer.writes.size(), 13u);
  // The open write runs up to and including the label's last blank; the number then arrives with
  // the line end. That one extra write makes 13 for 12 lines.
  EXPECT_EQ(session.printer.writes[3], "    Payment: 360 @             699.21          Payment: ");
  EXPECT_EQ(session.printer.writes[4], " 290\r\n");
}

struct ModeCase {
  const char* name;
  int16_t principals;
  float monthly_amount;
  // Holds just the text after the 45 columns of fixed text, with its leading blank.
  std::string line5;
};

class HeaderModeText : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HeaderModeText, NamesHowAmortization2PaysFaster) {
  const ModeCase& c = GetParam();
  Session session;
  session.loan().principals = c.principals;
  session.loan().monthly_amount = c.monthly_amount;
  PrintReportHeader(session.Printing(), session.program().loan);
  EXPECT_EQ(PrintedLines(session.printer.bytes).at(4),
            "    1 Principal" + std::string(30, ' ') + c.line5);
}

// The cases follow an order of choice. First comes principals + 1: 2 + 1 = 3 is above 1 and gives
// the plural, whatever the monthly amount. Next comes a monthly amount above zero, printed without
// its leading blanks. The singular count is what remains.
INSTANTIATE_TEST_SUITE_P(
    Modes, HeaderModeText,
    ::testing::Values(ModeCase{"TwoPrincipals", 2, 0, " 3 Principals"},
                      ModeCase{"PrincipalsWinOverAMonthlyAmount", 1, 50, " 2 Principals"},
                      ModeCase{"MonthlyAmount", 0, 100, " 1 Principal Plus        100.00"},
                      ModeCase{"Neither", 0, 0, " 1 Principal"},
                      // -1 + 1 is 0, not above 1, and no monthly amount: the count as it is.
                      ModeCase{"MinusOnePrincipal", -1, 0, " 0 Principal"}),
    testing::CaseName());

// Monthly-amount mode: a regular payment of 1,000.00 and an accelerated payment of Payment.
struct BreakCase {
  const char* name;
  // The number of digits is what matters: a count prints as a blank and its digits, so 99 takes 3
  // columns and 360 takes 4.
  int16_t terms;
  int16_t payments2;
  float monthly_amount;
  float payment;
  // One entry when the line fits; two when it breaks, or when it fills column 80 and an empty line
  // follows.
  std::vector<std::string> line4;  // the printed lines of header line 4
  std::vector<std::string> line5;  // the printed lines of header line 5
};

class HeaderLineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(HeaderLineBreaks, FollowTheEightyColumnRules) {
  const BreakCase& c = GetParam();
  Session session;
  LoanInput& input = session.loan();
  input.terms = c.terms;
  input.monthly_amount = c.monthly_amount;
  input.payment = c.payment;
  session.program().loan.schedule2_length = c.payments2;
  PrintReportHeader(session.Printing(), session.program().loan);
  const std::vector<std::string> lines = PrintedLines(session.printer.bytes);
  ASSERT_EQ(lines.size(), 12 + (c.line4.size() - 1) + (c.line5.size() - 1));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + c.line4.size()),
            c.line4);
  const auto line5 = lines.begin() + 3 + static_cast<long>(c.line4.size());
  EXPECT_EQ(std::vector<std::string>(line5, line5 + static_cast<long>(c.line5.size())), c.line5);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

const std::string kLiteral5 = "    1 Principal" + std::string(30, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderLineBreaks,
    ::testing::Values(
        // 73 + 4 + 4 = 81 columns: the last money text starts the next line, alone.
        BreakCase{"Line4OfAThreeDigitTermAndCountBreaks",
                  360,
                  237,
                  100,
                  1100,
                  {"    Payment: 360 @           1,000.00          Payment:  237 @   ",
                   "        1,100.00"},
                  {kLiteral5 + " 1 Principal Plus        100.00"}},
        // 73 + 4 + 3 = 80: the line is full and its own line end gives an empty line.
        BreakCase{"Line4OfExactly80IsFollowedByAnEmptyLine",
                  360,
                  99,
                  100,
                  1100,
                  {"    Payment: 360 @           1,000.00          Payment:  99 @           "
                   "1,100.00",
                   ""},
                  {kLiteral5 + " 1 Principal Plus        100.00"}},
        BreakCase{"Line4Of79Fits",
                  99,
                  99,
                  100,
                  1100,
                  {"    Payment: 99 @           1,000.00          Payment:  99 @           "
                   "1,100.00"},
                  {kLiteral5 + " 1 Principal Plus        100.00"}},
        // 45 + 25 + "100,000.00" = 80.
        BreakCase{"Line5OfAMonthlyAmountOf100000IsFullAndFollowedByAnEmptyLine",
                  360,
                  1,
                  100000,
                  101000,
                  {"    Payment: 360 @           1,000.00          Payment:  1 @         "
                   "101,000.00"},
                  {kLiteral5 + " 1 Principal Plus        100,000.00", ""}},
        // The single nearest 999,999.9 is 999,999.875, whose text is 999999.9.
        BreakCase{"Line5JustBelowAMillionIsFull",
                  360,
                  1,
                  999999.9f,
                  1000999.9f,
                  {"    Payment: 360 @           1,000.00          Payment:  1 @       "
                   "1,001,000.00"},
                  {kLiteral5 + " 1 Principal Plus        999,999.90", ""}},
        BreakCase{"Line5Below100000Fits",
                  360,
                  1,
                  99999.99f,
                  100999.99f,
                  {"    Payment: 360 @           1,000.00          Payment:  1 @         "
                   "101,000.00"},
                  {kLiteral5 + " 1 Principal Plus        99,999.99"}},
        // A mode text of 37 characters does not fit after the 45-character literal.
        BreakCase{"Line5OfAMillionPutsTheModeTextOnTheNextLine",
                  360,
                  1,
                  1000000,
                  1001000,
                  {"    Payment: 360 @           1,000.00          Payment:  1 @       "
                   "1,001,000.00"},
                  {kLiteral5, " 1 Principal Plus        1,000,000.00"}}),
    testing::CaseName());

// Amounts of ten billion and more keep their 16 characters: lines 3 and 6 to 10 stay 78 columns
// and the header its 12 lines.
class LargeAmountHeader : public ::testing::TestWithParam<testing::LargeLoan> {};

TEST_P(LargeAmountHeader, KeepsItsTwelveLines) {
  testing::PrintSession print(GetParam().input);
  PrintReportHeader(print.session.Printing(), print.program().loan);
  const std::vector<std::string> lines = print.Lines();
  ASSERT_EQ(lines.size(), 12u);
  // The expected lines come from amortizing the same input with the reference model, so the paid
  // and saved figures are compared here too.
  EXPECT_EQ(lines, oracle::HeaderLines(reference::Amortize(GetParam().input)));
  for (const std::size_t line : {2, 5, 6, 7, 8, 9}) EXPECT_EQ(lines[line].size(), 78u) << line;
}

INSTANTIATE_TEST_SUITE_P(Loans, LargeAmountHeader, ::testing::ValuesIn(testing::kLargeLoans),
                         testing::CaseName());

}  // namespace
}  // namespace vantrel
