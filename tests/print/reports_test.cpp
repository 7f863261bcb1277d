// Whole printed reports, header included, against the independent model of the reports in
// tests/print/report_oracle.h; the model is first checked against worked figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "print/print_menu.h"
#include "print/reports.h"
#include "print_fixture.h"
#include "report_oracle.h"
#include "support/named_case.h"
#include "support/reference_money.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::PrintSession;
using testing::Session;

void ExpectLines(const std::vector<std::string>& printed,
                 const std::vector<std::string>& expected) {
  EXPECT_EQ(printed.size(), expected.size());
  int mismatches = 0;
  for (std::size_t i = 0; i < std::min(printed.size(), expected.size()) && mismatches < 8; ++i) {
    if (printed[i] != expected[i]) ++mismatches;
    EXPECT_EQ(printed[i], expected[i]) << "printed line " << i + 1;
  }
}

// Plain text lines ended by CR LF: no form feed or other control code, nothing past column 80.
void ExpectPlainLines(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r') {
      ASSERT_LT(i + 1, bytes.size());
      EXPECT_EQ(bytes[i + 1], '\n');
      ++i;
    } else {
      ASSERT_GE(c, 32) << "control code " << int(c) << " at byte " << i;
    }
  }
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (const std::string& line : testing::PrintedLines(bytes)) EXPECT_LE(line.size(), 80u);
}

// --- the model against figures worked by hand -------------------------------------------------

TEST(ReportModel, FormatsTheWorkedMoneyAndPictureExamples) {
  const std::vector<std::pair<float, std::string>> money{
      {0, "            0.00"},          {5, "            5.00"},
      {1234.5f, "        1,234.50"},    {1234.565f, "        1,234.57"},
      {12345.678f, "       12,345.68"}, {123456.78f, "      123,456.80"},
      {999999.9f, "      999,999.90"},  {1234567.891f, "    1,234,568.00"},
      {9999999, "    9,999,999.00"}};
  for (const auto& [amount, text] : money) EXPECT_EQ(reference::MoneyText(amount), text) << amount;
  EXPECT_EQ(oracle::Field(625, 6), "   625.00");
  EXPECT_EQ(oracle::Field(74.65f, 6), "    74.65");
  EXPECT_EQ(oracle::Field(0.125f, 6), "     0.13");
  EXPECT_EQ(oracle::Field(0, 6), "     0.00");
  EXPECT_EQ(oracle::Field(-0.5f, 6), "    -0.50");
  EXPECT_EQ(oracle::Field(12.345f, 6), "    12.35");
  EXPECT_EQ(oracle::Field(2.675f, 6), "     2.67");
  EXPECT_EQ(oracle::Field(1234.565f, 6), "  1234.56");
  EXPECT_EQ(oracle::Field(99925.35f, 7), "  99925.35");
  EXPECT_EQ(oracle::Field(258580.12f, 7, true), "258,580.13");
  EXPECT_EQ(oracle::Field(-1234.5f, 7, true), " -1,234.50");
  EXPECT_EQ(oracle::MonthField(1), "  1");
  reference::Schedule one;
  reference::Schedule two;
  one.interest[1] = 625;
  one.principal[1] = 74.65f;
  one.balance[1] = 99925.35f;
  two.interest[1] = 625;
  two.principal[1] = 149.3f;
  two.balance[1] = 99850.7f;
  EXPECT_EQ(oracle::PairRow(1, one, 1, two),
            "  1    625.00       74.65     99925.35     1    625.00      149.30     99850.70");
}

TEST(ReportModel, WorksTheTypicalRoadLikeTheHand) {
  const reference::Loan loan = reference::Amortize(testing::TypicalLoan());
  // Month 1: 100000 x 0.0099999997764825821 = 999.99997764825821, within half a unit (2^-14)
  // of 1000; 1028.613 is held as 1028.613037109375, leaving 28.613037109375 of principal and
  // 99971.387..., which rounds to 99971.390625 (units of 2^-7). Amortization 2 prepays a
  // second month: its interest 99971.390625 x rate = 999.71388390... rounds to 999.7138671875,
  // its principal 28.899169921875; together 57.51220703125, leaving 99942.4921875.
  EXPECT_EQ(oracle::PairRow(1, loan.first, 1, loan.second),
            "  1   1000.00       28.61     99971.39     1   1000.00       57.51     99942.49");
  // 180 payments of two months cover the 360 months.
  EXPECT_EQ(loan.schedule2_length, 180);
  const std::vector<std::string> header = oracle::HeaderLines(loan);
  ASSERT_EQ(header.size(), 12u);
  EXPECT_EQ(header[1], "    APR: 12%                                  APR: 12%");
  EXPECT_EQ(header[2],
            "    Amount Financed:      100,000.00          Amount Financed:      100,000.00");
  // 1028.613's text rounds to 1028.61 with a comma.
  EXPECT_EQ(header[3], "    Payment: 360 @           1,028.61          Payment:  180");
  EXPECT_EQ(header[4], "    1 Principal                               2 Principals");
}

// --- whole reports through the menu -------------------------------------------------------------

struct ReportCase {
  const char* name;
  LoanInput (*loan)();
  const char* keys;  // typed in the menu; Esc follows
  int report;
  bool comparison;
};

class WholeReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(WholeReport, PrintsEveryLineOfTheReport) {
  const ReportCase& c = GetParam();
  PrintSession print(c.loan());
  print.Menu(c.keys);
  const reference::Loan model = reference::Amortize(c.loan());
  ExpectLines(print.Lines(), oracle::ReportLines(model, c.report, c.comparison));
  ExpectPlainLines(print.session.printer.bytes);
  EXPECT_EQ(print.session.printer.jobs, 1) << "one report, one job";
}

INSTANTIATE_TEST_SUITE_P(
    Reports, WholeReport,
    ::testing::Values(
        ReportCase{"TypicalRoad1WithComparison", testing::TypicalLoan, "1y", 1, true},
        ReportCase{"TypicalRoad1WithoutComparison", testing::TypicalLoan, "1n", 1, false},
        ReportCase{"TypicalRoad1QuestionLeftWithEsc", testing::TypicalLoan, "1\x1b", 1, false},
        ReportCase{"TypicalRoad2", testing::TypicalLoan, "2", 2, true},
        ReportCase{"TypicalRoad3", testing::TypicalLoan, "3", 3, true},
        ReportCase{"TypicalRoad4", testing::TypicalLoan, "4", 4, true},
        ReportCase{"TypicalRoad5", testing::TypicalLoan, "5", 5, true},
        ReportCase{"MonthlyAmount1WithComparison", testing::MonthlyAmountLoan, "1y", 1, true},
        ReportCase{"MonthlyAmount1WithoutComparison", testing::MonthlyAmountLoan, "1n", 1, false},
        ReportCase{"MonthlyAmount2", testing::MonthlyAmountLoan, "2", 2, true},
        ReportCase{"MonthlyAmount3", testing::MonthlyAmountLoan, "3", 3, true},
        ReportCase{"MonthlyAmount4", testing::MonthlyAmountLoan, "4", 4, true},
        ReportCase{"MonthlyAmount5", testing::MonthlyAmountLoan, "5", 5, true}),
    testing::CaseName());

TEST(WholeReport, HeaderLine4OfTheMonthlyAmountLoanBreaksBeforeThePayment) {
  PrintSession print(testing::MonthlyAmountLoan());
  print.Menu("5");
  const reference::Loan model = reference::Amortize(testing::MonthlyAmountLoan());
  // A 360-month term and 100 or more payments: 73 + 4 + 4 columns do not fit.
  ASSERT_GE(model.schedule2_length, 100);
  const std::vector<std::string> lines = print.Lines();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[3].size(), 65u);
  EXPECT_EQ(lines[3].substr(lines[3].size() - 5), " @   ");
  // The accelerated payment 1028.613 + 100 = 1128.613..., its text rounded to cents.
  EXPECT_EQ(lines[4], "        1,128.61");
}

TEST(WholeReport, EveryRowOfTheMonthlyAmountLoanShowsTheIncreasedPayment) {
  PrintSession print(testing::MonthlyAmountLoan());
  print.Menu("3");
  const reference::Loan model = reference::Amortize(testing::MonthlyAmountLoan());
  const std::vector<std::string> lines = print.Lines();
  // After the 13 header lines: the title, an empty line, the column titles and rules.
  const std::size_t first_row = 13 + 4;
  ASSERT_EQ(lines.size(), first_row + static_cast<std::size_t>(model.schedule2_length) + 2);
  for (int i = 0; i < model.schedule2_length; ++i) {
    // The uncapped principal is stored also in the last month, so interest + principal is the
    // payment 1128.613037109375 each time.
    EXPECT_EQ(lines[first_row + static_cast<std::size_t>(i)].substr(6, 10), "   1128.61")
        << "payment " << i + 1;
  }
}

TEST(WholeReport, WithPaymentPrintsTheSamePaymentTotalTheSecondTime) {
  PrintSession print(testing::TypicalLoan());
  print.Menu("33");
  const std::vector<std::string> lines = print.Lines();
  const reference::Loan model = reference::Amortize(testing::TypicalLoan());
  const std::vector<std::string> once = oracle::ReportLines(model, 3, true);
  ASSERT_EQ(lines.size(), 2 * once.size());
  EXPECT_EQ(lines[once.size() - 1], once.back());
  EXPECT_EQ(lines.back(), once.back());
  EXPECT_EQ(print.session.printer.jobs, 2);
}

// Amortization 2 of 13 months with one principal runs out after its bound of 6 payments:
// Schedule2End is 7, and row 7 shows month 7 of Amortization 1 next to zeros.
TEST(WholeReport, BothSchedulesGoOnToTheEndOfARunOutSchedule) {
  LoanInput input = testing::TypicalLoan();
  input.balance = 10000;
  input.terms = 13;
  input.payment = 824.15f;  // about the payment of 10000 over 13 months at 1 percent a month
  PrintSession print(input);
  ASSERT_EQ(print.program().loan.schedule2_end, 7);
  ASSERT_EQ(print.program().loan.schedule2_length, 6);
  print.Menu("4");
  const std::vector<std::string> lines = print.Lines();
  ExpectLines(lines, oracle::ReportLines(reference::Amortize(input), 4, true));
  ASSERT_EQ(lines.size(), 12u + 2 + 7 + 2);
  EXPECT_EQ(lines[12 + 2 + 6].substr(41), "  7" + std::string(6, ' ') + "0.00" +
                                              std::string(8, ' ') + "0.00" + std::string(9, ' ') +
                                              "0.00");
}

// With no principals and a payment too small to pay off, Amortization 2 runs through its bound
// of 360 payments and Schedule2End is 361: the rows stop at 360 with the tables.
TEST(WholeReport, BothSchedulesStopAtTheLastTableRow) {
  LoanInput input = testing::TypicalLoan();
  input.principals = 0;
  input.payment = 1028;
  PrintSession print(input);
  ASSERT_EQ(print.program().loan.schedule2_end, 361);
  print.Menu("4");
  const std::vector<std::string> lines = print.Lines();
  ExpectLines(lines, oracle::ReportLines(reference::Amortize(input), 4, true));
  ASSERT_EQ(lines.size(), 12u + 2 + 360 + 2);
  EXPECT_EQ(lines[12 + 2 + 359].substr(0, 3), "360");
}

// --- two-column tables of any count ---------------------------------------------------------

// Tables whose every value is a whole number, so that each row's text is plain printf work:
// month m holds interest m, principal 1000 + m and balance 100000 + m in Amortization 1, and
// twice the interest, 2000 + m and 200000 + m in Amortization 2.
void FillTables(LoanState& loan) {
  for (int m = 1; m <= kMaxMonths; ++m) {
    loan.schedule1.month_interest[m] = float(m);
    loan.schedule1.month_principal[m] = float(1000 + m);
    loan.schedule1.month_balance[m] = float(100000 + m);
    loan.schedule2.month_interest[m] = float(2 * m);
    loan.schedule2.month_principal[m] = float(2000 + m);
    loan.schedule2.month_balance[m] = float(200000 + m);
  }
  loan.schedule1.interest_total = 1234.5f;
  loan.schedule1.principal_total = 6789.25f;
  loan.schedule2.interest_total = 4321.5f;
  loan.schedule2.principal_total = 9876.75f;
}

std::string Half(int m, int schedule) {
  char text[64];
  std::snprintf(text, sizeof text, "%3d %9.2f   %9.2f   %10.2f", m, double(schedule * m),
                double(schedule * 1000 + m), double(schedule * 100000 + m));
  return text;
}

struct CountCase {
  int count;
  int half_count;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.count;
}

class TwoColumnTable : public ::testing::TestWithParam<std::tuple<int, CountCase>> {};

TEST_P(TwoColumnTable, ListsEveryMonthOnceDownTheLeftThenTheRight) {
  const auto [report, c] = GetParam();
  Session session;
  LoanState& loan = session.program().loan;
  FillTables(loan);
  if (report == 1) {
    loan.input.terms = static_cast<int16_t>(c.count);
  } else {
    loan.schedule2_length = static_cast<int16_t>(c.count);
  }
  PrintReport(session.Printing(), session.program().loan, report);
  EXPECT_EQ(session.program().print.half_count, c.half_count);

  std::vector<std::string> expected;
  if (report == 2) expected.push_back("                                 Amortization 2");
  expected.push_back("");
  expected.push_back(
      "     Interest   Principal     Balance         Interest   Principal     Balance");
  expected.push_back(
      "     --------   ---------    ---------        --------   ---------    ---------");
  for (int i = 1; i <= c.half_count; ++i) {
    const int right = c.half_count + i;
    // Without a right-hand month the row ends after the left balance and the picture's three
    // blanks that follow it.
    expected.push_back(right <= c.count ? Half(i, report) + "   " + Half(right, report)
                                        : Half(i, report) + "   ");
  }
  expected.push_back("                                              --------    --------");
  expected.push_back(report == 1 ? std::string(45, ' ') + "  1234.50     6789.25"
                                 : std::string(45, ' ') + "  4321.50     9876.75");
  ExpectLines(testing::PrintedLines(session.printer.bytes), expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, TwoColumnTable,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::Values(CountCase{0, 0}, CountCase{1, 1},
                                                              CountCase{13, 7}, CountCase{359, 180},
                                                              CountCase{360, 180})),
                         [](const auto& param_info) {
                           return "Report" + std::to_string(std::get<0>(param_info.param)) +
                                  "Count" + std::to_string(std::get<1>(param_info.param).count);
                         });

TEST(TwoColumnTable, Report1Of360MonthsPairsMonth1With181And180With360) {
  Session session;
  FillTables(session.program().loan);
  session.loan().terms = 360;
  PrintReport(session.Printing(), session.program().loan, 1);
  const std::vector<std::string> lines = testing::PrintedLines(session.printer.bytes);
  ASSERT_EQ(lines.size(), 3u + 180 + 2);
  EXPECT_EQ(lines[3].substr(0, 3), "  1");
  EXPECT_EQ(lines[3].substr(41, 3), "181");
  EXPECT_EQ(lines[182].substr(0, 3), "180");
  EXPECT_EQ(lines[182].substr(41, 3), "360");
}

}  // namespace
}  // namespace vantrel
