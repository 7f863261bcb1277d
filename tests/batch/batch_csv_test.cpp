// --csv rows beside the schedule table's rows for the same loan typed into the screens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch_support.h"
#include "display/table_row.h"
#include "loan/summary.h"

namespace vantrel::testing {
namespace {

std::vector<std::string> CsvLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "a line without CR LF at the end";
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1) {
    cells.push_back(row.substr(start, comma - start));
  }
  cells.push_back(row.substr(start));
  return cells;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The loan as the interactive program leaves it: typed into the form, Esc from the table, Esc
// from the print menu, Yes at the exit question.
LoanState TypedLoan(const LoanCase& loan) {
  Session session;
  loan.type_form(session.console);
  session.console.Esc().Esc().Type("y");
  EXPECT_EQ(session.Run(), 0);
  return session.program().loan;
}

// The schedule table's row for a month, as the viewer writes it.
std::string TableRow(const LoanState& loan, int month) {
  TextScreen screen;
  PrintTableRow(screen, loan, static_cast<int16_t>(month));
  return Row(screen, 1);
}

class BatchCsv : public ::testing::TestWithParam<LoanCase> {};

TEST_P(BatchCsv, RowsCarryTheScheduleTablesTexts) {
  const LoanState loan = TypedLoan(GetParam());
  const int terms = loan.input.terms;
  const int payments2 = Payments2(loan);
  // Amortization 2 ends first, so that months past its end are looked at too.
  ASSERT_GT(payments2, 1);
  ASSERT_LT(payments2, terms);

  const BatchResult csv = RunBatchLine(With(GetParam().options, {"--csv"}));
  ASSERT_EQ(csv.status, 0);
  EXPECT_EQ(csv.err, "");
  const std::vector<std::string> lines = CsvLines(csv.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + terms));
  EXPECT_EQ(lines[0], "month,interest_1,principal_1,balance_1,interest_2,principal_2,balance_2");

  for (const int month : {1, payments2, terms}) {
    SCOPED_TRACE("month " + std::to_string(month));
    const std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(month)]);
    // Month, three amounts of Amortization 1, the month again, three of Amortization 2.
    const std::vector<std::string> table = Words(TableRow(loan, month));
    ASSERT_EQ(cells.size(), 7u);
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(cells[0], std::to_string(month));
    EXPECT_EQ(cells[0], table[0]);
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(cells[i], table[i]);
    for (std::size_t i = 4; i <= 6; ++i) {
      EXPECT_EQ(cells[i], month <= payments2 ? table[i + 1] : "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Loans, BatchCsv,
                         ::testing::Values(kTypicalRoad, kMonthlyAmount, kTypedPayment),
                         CaseName());

}  // namespace
}  // namespace vantrel::testing
