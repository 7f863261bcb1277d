// The plan book in memory: a row of each kind of result with one job and with three, the rows
// before a line that is not CSV, CSV summaries with their header only at the book's first line.
#include "plan_runs/plan_book.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/memory_descriptor.h"

namespace vantrel {
namespace {

using std::chrono::year;

struct BookRun {
  ExitStatus status;
  std::vector<std::string> lines;
  std::string err;
};

BookRun RunBook(const std::string& book, PlanBookRequest request) {
  request.path = "-";
  const testing::MemoryDescriptor in(book);
  std::ostringstream out;
  std::ostringstream err;
  BookRun run{RunPlanBook(request, in.Get(), out, err, year{2026} / 12 / 25), {}, err.str()};
  std::istringstream written(out.str());
  for (std::string line; std::getline(written, line);) run.lines.push_back(line);
  return run;
}

BookRun RunBook(const std::string& book, PlanBookOutput output = PlanBookOutput::JsonLines,
                int64_t first_line = 1, int jobs = 1) {
  PlanBookRequest request;
  request.output = output;
  request.first_line = first_line;
  request.jobs = jobs;
  return RunBook(book, request);
}

// 1,200.00 at 12 % over 2 months from the first of next month, 2027-01-01: the payment
// 1200 · 0.01 / (1 − 1/1.0201) = 12 · 1.0201 / 0.0201 = 609.0149... → 609.01; interest 12.00 and
// principal 597.01, then the last payment 602.99 + its interest 6.0299 → 6.03 = 609.02;
// interest 18.03 in all.
constexpr const char* kHeader = "name,amount,rate,term\n";
constexpr const char* kSmall = "small,\"1,200\",12%,2p\n";
constexpr const char* kSmallLine =
    "{\"Line\": 2, \"name\": \"small\", \"payments\": 2, \"payoff_date\": \"2027-02-01\", "
    "\"payment\": \"609.01\", \"total_interest\": \"18.03\", \"total_principal\": \"1200.00\", "
    "\"total_extra\": \"0.00\", \"total_paid\": \"1218.03\", \"total_escrow\": \"0.00\", "
    "\"total_pmi\": \"0.00\", \"last_pmi_date\": null, \"total_outlay\": \"1218.03\"}";

TEST(PlanBookTest, EachRowItsSummaryOrItsError) {
  for (const int jobs : {1, 3}) {
    // Row 3 is unnamed and 25 months long: its last payment falls 24 months after the first.
    const BookRun run =
        RunBook(std::string(kHeader) + kSmall + ",1200,12,2y1m\nbad,1200,12 percent,2p\n",
                PlanBookOutput::JsonLines, 1, jobs);
    EXPECT_EQ(run.status, ExitStatus::Failed);
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0], kSmallLine);
    EXPECT_TRUE(
        run.lines[1].starts_with("{\"Line\": 3, \"name\": \"base\", \"payments\": 25, "
                                 "\"payoff_date\": \"2029-01-01\""))
        << run.lines[1];
    EXPECT_EQ(run.lines[2],
              "{\"Line\": 4, \"Error\": \"rate \\\"12 percent\\\": expected a rate in percent "
              "such as 6.25 or 6.25%\"}");
  }
}

TEST(PlanBookTest, TheRowsBeforeALineThatIsNotCsvAreWritten) {
  const BookRun run = RunBook(std::string(kHeader) + kSmall + "x,1,2\n");
  EXPECT_EQ(run.status, ExitStatus::Usage);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0], kSmallLine);
  EXPECT_EQ(run.err, "vantrel: line 3: 3 cells where the header row has 4\n");
}

// As with --loans: the last row a book numbers is line 2^53, exact as a JSON reader's double.
TEST(PlanBookTest, NoRowIsNumberedPastTwoToThe53) {
  const BookRun run =
      RunBook(std::string(kHeader) + kSmall + kSmall, PlanBookOutput::Csv, 9007199254740991);
  EXPECT_EQ(run.status, ExitStatus::Usage);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_TRUE(run.lines[0].starts_with("9007199254740992,small,2,")) << run.lines[0];
  EXPECT_EQ(run.err,
            "vantrel: line 9007199254740993: past line 9007199254740992, the last a row can be "
            "numbered (--first-line)\n");
}

// A cell may hold as many items as a scenario's list, 1,000: 1,000 extras of 0.01 a month pay
// 10.00 more in the first month (the second and last payment retires what is left, with no
// extra: 1,190.00 of principal and 10.00 of extras); one more item refuses the row, as in a plan,
// and so does a cell of 200,000 items (1,000,000 bytes), its first 1,001 read.
TEST(PlanBookTest, ACellOfMoreItemsThanAListTakesIsRefused) {
  const auto items = [](int count) {
    std::string cell = "0.01";
    for (int i = 1; i < count; ++i) cell += ";0.01";
    return cell;
  };
  const BookRun run =
      RunBook("amount,rate,term,extra\n1200,12,2p," + items(1000) + "\n1200,12,2p," + items(1001) +
              "\n1200,12,2p," + items(200000) + "\n");
  EXPECT_EQ(run.status, ExitStatus::Failed);
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_NE(run.lines[0].find("\"total_principal\": \"1190.00\", \"total_extra\": \"10.00\""),
            std::string::npos)
      << run.lines[0];
  EXPECT_EQ(run.lines[1], "{\"Line\": 3, \"Error\": \"extra: a list takes at most 1000 items\"}");
  EXPECT_EQ(run.lines[2], "{\"Line\": 4, \"Error\": \"extra: a list takes at most 1000 items\"}");
}

TEST(PlanBookTest, CsvSummariesHaveTheirHeaderAtTheBooksFirstLineOnly) {
  const BookRun whole = RunBook(std::string(kHeader) + kSmall, PlanBookOutput::Csv);
  EXPECT_EQ(whole.status, ExitStatus::Done);
  ASSERT_EQ(whole.lines.size(), 2u);
  EXPECT_TRUE(whole.lines[0].starts_with("Line,name,payments,payoff_date,")) << whole.lines[0];
  EXPECT_EQ(whole.lines[1],
            "2,small,2,2027-02-01,609.01,18.03,1200.00,0.00,1218.03,0.00,0.00,,"
            "1218.03,\r");
  // A piece of a book whose header is line 11: its first row is line 12.
  const BookRun piece = RunBook(std::string(kHeader) + kSmall, PlanBookOutput::Csv, 11);
  ASSERT_EQ(piece.lines.size(), 1u);
  EXPECT_TRUE(piece.lines[0].starts_with("12,small,2,")) << piece.lines[0];
}

// A bank's export: its own names through --columns, a column it has beside the plan's skipped,
// dates month first. 1,200.00 at 12 % over 2 months from 2026-02-01 (02/01/2026) is the payment
// of kSmallLine, 609.01, its last payment a month later; a lump sum dated on the first payment
// pays 100.00 more then.
TEST(PlanBookTest, ABanksNamesAndDates) {
  PlanBookRequest request;
  request.header = {"Loan ID=name,Principal=amount,Note Rate=rate,First Payment=start", true};
  request.dates = plan::DateForm::MonthDayYear;
  const BookRun run = RunBook(
      "Loan ID,Branch,Principal,Note Rate,TERM,First Payment,Lump\n"
      "A-1,\"North, 2\",\"$1,200.00\",12%,2p,02/01/2026,\n"
      "A-2,,1200,12,2p,2/1/2026,100:2/01/2026\n"
      "A-3,,1200,12,2p,2026-02-01,\n"
      "A-4,,1200,12,2p,02/01/2026,100:2026-03-01\n",
      request);
  EXPECT_EQ(run.status, ExitStatus::Failed);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_TRUE(
      run.lines[0].starts_with("{\"Line\": 2, \"name\": \"A-1\", \"payments\": 2, "
                               "\"payoff_date\": \"2026-03-01\", \"payment\": \"609.01\""))
      << run.lines[0];
  EXPECT_NE(run.lines[1].find("\"total_extra\": \"100.00\""), std::string::npos) << run.lines[1];
  EXPECT_EQ(run.lines[2],
            "{\"Line\": 4, \"Error\": \"First Payment \\\"2026-02-01\\\": expected a date in the "
            "form MM/DD/YYYY such as 02/01/2027\"}");
  EXPECT_EQ(run.lines[3],
            "{\"Line\": 5, \"Error\": \"Lump \\\"100:2026-03-01\\\": expected a date in the form "
            "MM/DD/YYYY such as 02/01/2027\"}");
}

// 02/01/2026 is 1 February month first and 2 January day first: the last of two monthly
// payments a month after the first.
TEST(PlanBookTest, OneDateReadInEachForm) {
  const std::pair<plan::DateForm, const char*> forms[] = {
      {plan::DateForm::MonthDayYear, "2026-03-01"},
      {plan::DateForm::DayMonthYear, "2026-02-02"},
  };
  for (const auto& [form, payoff] : forms) {
    PlanBookRequest request;
    request.dates = form;
    const BookRun run = RunBook("amount,rate,term,start\n1200,12,2p,02/01/2026\n", request);
    ASSERT_EQ(run.lines.size(), 1u) << run.err;
    EXPECT_NE(run.lines[0].find(std::string("\"payoff_date\": \"") + payoff + "\""),
              std::string::npos)
        << run.lines[0];
  }
  PlanBookRequest year_first;
  year_first.dates = plan::DateForm::YearMonthDay;
  const BookRun run = RunBook(
      "amount,rate,term,start,rate_change\n1200,12,2p,2026/02/01,0:2026/3/1\n"
      "1200,12,2p,02/01/2026,\n",
      year_first);
  ASSERT_EQ(run.lines.size(), 2u) << run.err;
  // At 0 % from the second payment, the last is the 602.99 left without interest.
  EXPECT_NE(run.lines[0].find("\"payoff_date\": \"2026-03-01\", \"payment\": \"609.01\", "
                              "\"total_interest\": \"12.00\""),
            std::string::npos)
      << run.lines[0];
  EXPECT_EQ(run.lines[1],
            "{\"Line\": 3, \"Error\": \"start \\\"02/01/2026\\\": expected a date in the form "
            "YYYY/MM/DD such as 2027/02/01\"}");
}

// The closing, the refinance and the index-change dates are the book's dates too (a refinance goes
// in a scenario: a book's row refuses a refinance dated in the form); "none" is no date.
TEST(PlanBookTest, EveryDateOfTheBookInTheForm) {
  PlanBookRequest request;
  request.dates = plan::DateForm::MonthDayYear;
  const BookRun run = RunBook(
      "amount,rate,term,start,closing,refinance\n"
      "300000,7,360p,02/01/2026,12/15/2025,\n"
      "300000,7,360p,02/01/2026,2025-12-15,\n"
      "300000,7,360p,02/01/2026,,2031-02-01\n"
      "300000,7,360p,02/01/2026,,none\n",
      request);
  ASSERT_EQ(run.lines.size(), 4u) << run.err;
  EXPECT_TRUE(run.lines[0].starts_with("{\"Line\": 2, \"name\": \"base\"")) << run.lines[0];
  EXPECT_EQ(run.lines[1],
            "{\"Line\": 3, \"Error\": \"closing \\\"2025-12-15\\\": expected a date in the form "
            "MM/DD/YYYY such as 02/01/2027\"}");
  EXPECT_EQ(run.lines[2],
            "{\"Line\": 4, \"Error\": \"refinance \\\"2031-02-01\\\": expected a date in the form "
            "MM/DD/YYYY such as 02/01/2027\"}");
  EXPECT_TRUE(run.lines[3].starts_with("{\"Line\": 5, \"name\": \"base\"")) << run.lines[3];
  // An adjustable rate's index change in the form is the same plan as in ISO form.
  const std::string arm = "amount,rate,term,start,arm,index,margin,caps,index-change\n";
  const BookRun index_change =
      RunBook(arm + "300000,6,360p,02/01/2026,5/1,4.30,2.75,2/1/5,5.10:02/01/2033\n", request);
  const BookRun iso =
      RunBook(arm + "300000,6,360p,2026-02-01,5/1,4.30,2.75,2/1/5,5.10:2033-02-01\n");
  EXPECT_EQ(index_change.lines, iso.lines);
  EXPECT_EQ(iso.status, ExitStatus::Done) << iso.lines[0];
  const BookRun dated = RunBook("amount,rate,term,refinance\n300000,7,360p,02/01/2031\n", request);
  EXPECT_EQ(dated.lines,
            std::vector<std::string>{"{\"Line\": 2, \"Error\": \"refinance goes in a "
                                     "scenario: it ends the base's loan with a new one\"}"});
}

// The options refused before the book is read; today's names read as ever.
TEST(PlanBookTest, AColumnsMapRefused) {
  PlanBookRequest request;
  request.header.columns = "Loan ID=id";
  const BookRun run = RunBook(std::string(kHeader) + kSmall, request);
  EXPECT_EQ(run.status, ExitStatus::Usage);
  EXPECT_TRUE(run.lines.empty());
  EXPECT_TRUE(
      run.err.starts_with("vantrel: --columns: 'Loan ID=id' names no column of the book "
                          "(the columns are name, amount, rate, term, "))
      << run.err;
}

}  // namespace
}  // namespace vantrel
