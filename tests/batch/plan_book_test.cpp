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

BookRun RunBook(const std::string& book, PlanBookOutput output = PlanBookOutput::JsonLines,
                int64_t first_line = 1, int jobs = 1) {
  PlanBookRequest request;
  request.path = "-";
  request.output = output;
  request.first_line = first_line;
  request.jobs = jobs;
  const testing::MemoryDescriptor in(book);
  std::ostringstream out;
  std::ostringstream err;
  BookRun run{RunPlanBook(request, in.Get(), out, err, year{2026} / 12 / 25), {}, err.str()};
  std::istringstream written(out.str());
  for (std::string line; std::getline(written, line);) run.lines.push_back(line);
  return run;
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

}  // namespace
}  // namespace vantrel
