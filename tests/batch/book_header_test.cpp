// The header cells of both books against their columns: the names matched without case, blanks,
// '_' or '-', the names --columns gives, unknown cells refused with every column listed or
// skipped with --ignore-columns, and the maps refused before the book is read.
#include "books/book_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loan_runs/loan_book.h"
#include "plan/plan_keys.h"
#include "plan_runs/plan_book.h"
#include "support/named_case.h"

namespace vantrel {
namespace {

using testing::PrintTo;

enum class Book { Loans, Plans };

struct HeaderCase {
  const char* name;
  Book book;
  std::vector<std::string> header;
  const char* map;  // --columns
  bool ignore;      // --ignore-columns
  // Each cell's column, "-" for a cell skipped; or the problem, with the options' or the
  // header's.
  std::vector<std::string> columns;
  std::string problem;
};

class BookHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(BookHeader, NamesItsColumnsOrIsRefused) {
  const HeaderCase& c = GetParam();
  HeaderNames names;
  const BookHeaderOptions options{c.map, c.ignore};
  std::optional<std::string> problem =
      c.book == Book::Loans ? ReadLoanBookNames(options, names) : ReadPlanBookNames(options, names);
  std::vector<std::optional<std::size_t>> matched;
  if (!problem) problem = MatchHeader(c.header, names, matched);
  EXPECT_EQ(problem.value_or(""), c.problem);
  if (problem) return;
  std::vector<std::string> columns;
  for (const std::optional<std::size_t>& column : matched) {
    columns.emplace_back(column ? names.columns[*column] : "-");
  }
  EXPECT_EQ(columns, c.columns);
}

// Every column of the plan book: name, then each key of the plan's table in its order.
std::string PlanColumnsListed() {
  std::string listed = "name";
  const auto keys = plan::PlanKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    listed += (i + 1 == keys.size() ? " and " : ", ") + std::string(keys[i].name);
  }
  return listed;
}
const std::string kPlanColumnsListed = PlanColumnsListed();

const HeaderCase kHeaderCases[] = {
    // Today's names; the same in any case, with blanks, '_' or '-' anywhere.
    {"TodaysNames",
     Book::Plans,
     {"name", "amount", "rate", "term", "home-value", "pmi_until"},
     "",
     false,
     {"name", "amount", "rate", "term", "home-value", "pmi-until"},
     ""},
    {"TheSameColumnWrittenTwoWays",
     Book::Plans,
     {"amount", "home-value", "Home_Value"},
     "",
     false,
     {},
     "the header row names the column home-value twice ('home-value' and 'Home_Value')"},
    {"Matched",
     Book::Plans,
     {"AMOUNT", "Home Value", "Rate", " term ", "Rate_Change", "INTEREST-ONLY", "pmiuntil"},
     "",
     false,
     {"amount", "home-value", "rate", "term", "rate-change", "interest-only", "pmi-until"},
     ""},
    {"LoanColumns",
     Book::Loans,
     {"Balance", "TERMS", "APR", "Monthly Amount"},
     "",
     false,
     {"balance", "terms", "apr", "monthly_amount"},
     ""},
    // Other words are not matched by themselves.
    {"NoteRateIsNotRate",
     Book::Plans,
     {"amount", "Note Rate", "term"},
     "",
     false,
     {},
     "the header row has an unknown column 'Note Rate' (the columns are " + kPlanColumnsListed +
         "; --columns gives them other names, --ignore-columns skips the rest)"},
    {"InterestRateIsNotRate",
     Book::Plans,
     {"amount", "Interest_Rate", "term"},
     "",
     false,
     {},
     "the header row has an unknown column 'Interest_Rate' (the columns are " + kPlanColumnsListed +
         "; --columns gives them other names, --ignore-columns skips the rest)"},
    {"APluralIsNotItsColumn",
     Book::Loans,
     {"balances"},
     "",
     false,
     {},
     "the header row has an unknown column 'balances' (the columns are balance, terms, apr, "
     "payment, principals and monthly_amount; --columns gives them other names, "
     "--ignore-columns skips the rest)"},
    // --columns: its names matched by the same rule, each on its column.
    {"Mapped",
     Book::Plans,
     {"LOAN_ID", "Principal", "note rate", "Term"},
     "Loan ID=name,Principal=amount,Note Rate=rate",
     false,
     {"name", "amount", "rate", "term"},
     ""},
    {"MappedToAColumnInAnyCase",
     Book::Loans,
     {"Principal", "Months", "Interest"},
     "principal=BALANCE,months=Terms,Interest=A-P-R",
     false,
     {"balance", "terms", "apr"},
     ""},
    {"ANameWithACommaInQuotes",
     Book::Plans,
     {"Rate, %", "amount", "term"},
     "\"Rate, %=rate\"",
     false,
     {"rate", "amount", "term"},
     ""},
    {"ANameWithAnEqualsSign",
     Book::Plans,
     {"a=b", "amount", "term"},
     "a=b=rate",
     false,
     {"rate", "amount", "term"},
     ""},
    // The other name wins over a column's own.
    {"AnotherNameOverAColumns",
     Book::Loans,
     {"apr", "payment"},
     "apr=balance,payment=apr",
     false,
     {"balance", "apr"},
     ""},
    {"TwoCellsOnOneColumn",
     Book::Plans,
     {"Principal", "amount"},
     "Principal=amount",
     false,
     {},
     "the header row names the column amount twice ('Principal' and 'amount')"},
    // --ignore-columns: unknown cells skipped, empty ones too; two cells on a column refused.
    {"Ignored",
     Book::Plans,
     {"Officer", "amount", "", "rate", "Officer", "term"},
     "",
     true,
     {"-", "amount", "-", "rate", "-", "term"},
     ""},
    {"IgnoredButTwiceStillRefused",
     Book::Loans,
     {"x", "apr", "APR"},
     "",
     true,
     {},
     "the header row names the column apr twice ('apr' and 'APR')"},
    // Maps refused.
    {"MappedToNoColumn",
     Book::Plans,
     {},
     "Note Rate=rte",
     false,
     {},
     "--columns: 'Note Rate=rte' names no column of the book (the columns are " +
         kPlanColumnsListed + ")"},
    {"APlanColumnInALoanBook",
     Book::Loans,
     {},
     "Principal=amount",
     false,
     {},
     "--columns: 'Principal=amount' names no column of the book (the columns are balance, "
     "terms, apr, payment, principals and monthly_amount)"},
    {"NoEqualsSign",
     Book::Plans,
     {},
     "Loan ID",
     false,
     {},
     "--columns: 'Loan ID' is not NAME=COLUMN"},
    {"NoName", Book::Plans, {}, " _=rate", false, {}, "--columns: ' _=rate' is not NAME=COLUMN"},
    {"TwoNamesOfAColumn",
     Book::Plans,
     {},
     "A=rate,B=Rate",
     false,
     {},
     "--columns gives the column rate two names ('A' and 'B')"},
    {"ANameTwice",
     Book::Plans,
     {},
     "Loan ID=name,LOAN_ID=amount",
     false,
     {},
     "--columns gives 'Loan ID' twice"},
    {"NotOneCsvRow",
     Book::Plans,
     {},
     "\"A=rate",
     false,
     {},
     "--columns: a quoted cell has no closing quote"},
    {"TwoLines",
     Book::Plans,
     {},
     "A=rate\nB=amount",
     false,
     {},
     "--columns is one line of NAME=COLUMN items"},
};

INSTANTIATE_TEST_SUITE_P(Books, BookHeader, ::testing::ValuesIn(kHeaderCases), testing::CaseName{});

// A plan key added to the table is a column of the book, listed in its refusal: the names fold
// to different texts, so that no cell could name two.
TEST(BookHeaderTest, EveryPlanKeyIsAColumnOfItsOwn) {
  HeaderNames names;
  ASSERT_EQ(ReadPlanBookNames({}, names), std::nullopt);
  std::vector<std::string> header;
  for (const plan::PlanKeyEntry& entry : plan::PlanKeys()) header.push_back(FoldedName(entry.name));
  header.emplace_back("NAME");
  std::vector<std::optional<std::size_t>> matched;
  EXPECT_EQ(MatchHeader(header, names, matched), std::nullopt);
  EXPECT_EQ(matched.size(), plan::PlanKeys().size() + 1);
}

// Skipped cells are kept in every row: a header of more than 1,000 cells is refused, so that the
// rows stay small whatever their cells.
TEST(BookHeaderTest, AtMostAThousandCellsWhereUnknownOnesAreSkipped) {
  HeaderNames names;
  ASSERT_EQ(ReadLoanBookNames({"", true}, names), std::nullopt);
  EXPECT_EQ(HeaderCellsKept(names), 1001u);
  std::vector<std::string> header{"balance", "terms", "apr"};
  header.resize(1000, "x");
  std::vector<std::optional<std::size_t>> matched;
  EXPECT_EQ(MatchHeader(header, names, matched), std::nullopt);
  header.emplace_back("x");
  EXPECT_EQ(MatchHeader(header, names, matched), "the header row has more than 1000 cells");
}

}  // namespace
}  // namespace vantrel
