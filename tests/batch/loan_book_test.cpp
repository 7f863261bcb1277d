// --loans: each row of a book summed up as the single-loan --summary sums up the same texts, in
// the order of the rows, whatever the number of workers; the file's faults stop the run. The
// command lines that combine the book's options wrongly are in the table of batch_errors_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "batch_support.h"
#include "loan_runs/loan_book.h"
#include "support/memory_descriptor.h"
#include "support/named_case.h"

namespace vantrel::testing {
namespace {

using testing::PrintTo;

const char kHeader[] = "balance,terms,apr,payment,principals,monthly_amount\n";
const char* const kColumns[] = {"balance", "terms",      "apr",
                                "payment", "principals", "monthly_amount"};

// A book run as the command line runs it, with `input` as standard input for "--loans -".
BatchResult RunBook(const std::vector<std::string>& options, const std::string& input) {
  std::vector<const char*> argv{"vantrel"};
  for (const std::string& option : options) argv.push_back(option.c_str());
  const MemoryDescriptor in(input);
  std::ostringstream out;
  std::ostringstream err;
  const Request request = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  BatchResult result;
  if (const auto* book = std::get_if<LoanBookRequest>(&request)) {
    result.status = ExitCode(RunLoanBook(*book, in.Get(), out, err));
  } else {
    result.status = ExitCode(std::get<ExitRequest>(request).status);
  }
  result.out = out.str();
  result.err = err.str();
  return result;
}

// The texts of a single-loan command line's loan options, by column; what to write is dropped.
std::map<std::string, std::string> LoanTextsOf(const std::vector<std::string>& options) {
  std::map<std::string, std::string> texts;
  for (std::size_t i = 0; i < options.size(); ++i) {
    std::string name = options[i].substr(2);
    std::string value;
    if (const std::size_t sign = name.find('='); sign != std::string::npos) {
      value = name.substr(sign + 1);
      name.erase(sign);
    } else if (name == "summary" || name == "csv" || name == "comparison") {
      continue;
    } else {
      value = options[++i];
    }
    if (name == "report") continue;
    std::replace(name.begin(), name.end(), '-', '_');
    texts[name] = value;
  }
  return texts;
}

// RFC 4180: a cell with a comma, quote or line end in quotes, its quotes doubled.
std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string cell = "\"";
  for (const char c : text) cell += c == '"' ? std::string("\"\"") : std::string(1, c);
  return cell + "\"";
}

std::string BookRow(const std::vector<std::string>& options) {
  const std::map<std::string, std::string> texts = LoanTextsOf(options);
  std::string row;
  for (const char* column : kColumns) {
    if (!row.empty() || column != kColumns[0]) row += ',';
    if (const auto found = texts.find(column); found != texts.end()) row += CsvCell(found->second);
  }
  return row + "\n";
}

// The options of the loan alone, with --summary.
std::vector<std::string> SummaryOptions(const std::vector<std::string>& options) {
  std::vector<std::string> loan;
  for (const auto& [name, text] : LoanTextsOf(options)) {
    std::string option = "--" + name + "=" + text;
    std::replace(option.begin(), option.begin() + static_cast<long>(name.size()) + 2, '_', '-');
    loan.push_back(option);
  }
  loan.push_back("--summary");
  return loan;
}

// The members of the single-loan object, one to a line, as "name": value texts.
std::vector<std::string> Members(const std::string& json) {
  EXPECT_TRUE(json.starts_with("{\n  ") && json.ends_with("\n}\n")) << json;
  std::vector<std::string> members;
  const std::string body = json.substr(4, json.size() - 7);
  for (std::size_t start = 0;;) {
    const std::size_t end = body.find(",\n  ", start);
    members.push_back(body.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 4;
  }
  return members;
}

// A JSON string of a message: the messages hold quotes but no control characters or backslashes.
std::string JsonOf(const std::string& message) {
  std::string json = "\"";
  for (const char c : message) json += c == '"' ? std::string("\\\"") : std::string(1, c);
  return json + "\"";
}

// The problem of a single-loan run's one line on standard error.
std::string ProblemOf(const BatchResult& single) {
  EXPECT_TRUE(single.err.starts_with("vantrel: ") && single.err.ends_with("\n")) << single.err;
  return single.err.substr(9, single.err.size() - 10);
}

// The line the book should hold for a row: the single-loan object on one line after "Line", or
// the single-loan message as its error.
std::string ExpectedJsonLine(int line, const BatchResult& single) {
  const std::string number = "{\"Line\": " + std::to_string(line);
  if (single.status != 0) return number + ", \"Error\": " + JsonOf(ProblemOf(single)) + "}";
  std::string object = number;
  for (const std::string& member : Members(single.out)) object += ", " + member;
  return object + "}";
}

// The same as a CSV row: the members' values without their quotes, then the Error cell.
std::string ExpectedCsvRow(int line, const BatchResult& single, std::size_t columns) {
  std::string row = std::to_string(line);
  if (single.status != 0) return row + std::string(columns, ',') + "," + CsvCell(ProblemOf(single));
  for (const std::string& member : Members(single.out)) {
    std::string value = member.substr(member.find(": ") + 2);
    if (value.front() == '"') value = value.substr(1, value.size() - 2);
    row += "," + value;
  }
  return row + ",";
}

std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n") {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t stop = text.find(end, start);
    if (stop == std::string::npos) {
      ADD_FAILURE() << "a last line without its end: " << text.substr(start);
      break;
    }
    lines.push_back(text.substr(start, stop - start));
    start = stop + end.size();
  }
  return lines;
}

// Every loan of the command-line tests: the plain ones, those given in other forms, and those
// the form or the figures refuse.
std::vector<std::vector<std::string>> EveryLoanOfTheCommandLineTests() {
  std::vector<std::vector<std::string>> loans;
  for (const LoanCase* loan : {&kTypicalRoad, &kMonthlyAmount, &kTypedPayment}) {
    loans.push_back(loan->options);
  }
  for (const SameLoanCase& same : kSameLoans) loans.push_back(same.options);
  for (const ErrorCase& refused : kRefusedLoans) loans.push_back(refused.options);
  return loans;
}

class LoanBookRows : public ::testing::Test {
 protected:
  void SetUp() override {
    book_ = kHeader;
    for (const auto& options : EveryLoanOfTheCommandLineTests()) {
      book_ += BookRow(options);
      singles_.push_back(RunBatchLine(SummaryOptions(options)));
    }
  }
  std::string book_;
  std::vector<BatchResult> singles_;  // the single-loan --summary of each row, in order
};

TEST_F(LoanBookRows, EachLineIsTheSingleLoanSummaryOfItsRow) {
  const BatchResult book = RunBook({"--loans", "-", "--summary", "--jobs", "2"}, book_);
  EXPECT_EQ(book.status, ExitCode(ExitStatus::Failed)) << "some rows are refused";
  EXPECT_EQ(book.err, "");
  const std::vector<std::string> lines = Lines(book.out);
  ASSERT_EQ(lines.size(), singles_.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(lines[i], ExpectedJsonLine(static_cast<int>(i) + 2, singles_[i]));
  }
}

TEST_F(LoanBookRows, EachCsvRowHoldsTheSingleLoanSummaryOfItsRow) {
  const BatchResult book = RunBook({"--loans=-", "--summary-csv"}, book_);
  EXPECT_EQ(book.status, ExitCode(ExitStatus::Failed));
  EXPECT_EQ(book.err, "");
  const std::vector<std::string> lines = Lines(book.out, "\r\n");
  ASSERT_EQ(lines.size(), 1 + singles_.size());
  const std::vector<std::string> members = Members(singles_[0].out);
  std::string header = "Line";
  for (const std::string& member : members)
    header += "," + member.substr(1, member.find("\": ") - 1);
  EXPECT_EQ(lines[0], header + ",Error");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], ExpectedCsvRow(static_cast<int>(i) + 1, singles_[i - 1], members.size()));
  }
}

TEST(LoanBook, EveryRowSummedUpGivesStatus0) {
  const std::string book =
      std::string(kHeader) + BookRow(kTypicalRoad.options) + BookRow(kMonthlyAmount.options);
  const BatchResult result = RunBook({"--loans", "-", "--summary"}, book);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(Lines(result.out).size(), 2u);
  EXPECT_EQ(result.err, "");
}

// The FinalPayment2 member: the typical loan's last payment overpays, so that both figures
// come to the interest plus the balance left; with a monthly amount, LastPayment is the full
// payment, and FinalPayment2 the interest of month 219 (3.1179) plus the balance left after
// month 218 (311.7883).
// Worked in exact fractions, each store rounded to a single: the rate is single(0.01), the
// payment read back from its text 1028.613. Payment 180 with one principal: interest 20.2528,
// principal 1008.3603 + 1018.4438 = 2026.8042 against a balance of 2025.2769, leaving -1.5273;
// 20.2528 + 2026.8042 - 1.5273 and 20.2528 + 2025.2769 both store as 2045.5297, shown 2045.53.
// With 100 more a month the payment is 1128.613; month 219 charges 3.1179 on the 311.7883 left
// after month 218, and 3.1179 + 311.7883 = 314.9062 is shown 314.91.
TEST(LoanBook, FinalPayment2BesideLastPayment) {
  const std::string book =
      "balance,terms,apr,principals,monthly_amount\n"
      "100000,360,12,1,\n"
      "100000,360,12,,100\n";
  const std::vector<std::string> lines = Lines(RunBook({"--loans", "-", "--summary"}, book).out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with("\"LastPayment\": \"2045.53\", \"FinalPayment2\": \"2045.53\"}"))
      << lines[0];
  EXPECT_NE(lines[1].find("\"Payment\": \"1128.61\""), std::string::npos) << lines[1];
  EXPECT_TRUE(lines[1].ends_with("\"LastPayment\": \"1128.61\", \"FinalPayment2\": \"314.91\"}"))
      << lines[1];
}

struct BookCase {
  const char* name;
  std::string book;
  std::string same_as;                    // the plain book that gives the same output
  std::vector<std::string> options = {};  // given for `book` besides
};

class BookForms : public ::testing::TestWithParam<BookCase> {};

TEST_P(BookForms, GiveTheSameLines) {
  std::vector<std::string> options{"--loans", "-", "--summary"};
  options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
  const BatchResult given = RunBook(options, GetParam().book);
  const BatchResult plain = RunBook({"--loans", "-", "--summary"}, GetParam().same_as);
  EXPECT_EQ(given.err, plain.err);
  EXPECT_EQ(given.status, plain.status);
  EXPECT_FALSE(given.out.empty());
  EXPECT_EQ(given.out, plain.out);
}

const BookCase kBookForms[] = {
    {"QuotedCells", "\"balance\",terms,apr\n\"100000\",\"360\",12\n",
     "balance,terms,apr\n100000,360,12\n"},
    {"ColumnsInAnyOrder", "apr,principals,terms,balance\n12,1,360,100000\n",
     "balance,terms,apr,principals\n100000,360,12,1\n"},
    // Spreadsheets write CR LF and a byte order mark.
    {"CrLfAndByteOrderMark",
     "\xEF\xBB\xBF"
     "balance,terms,apr\r\n100000,360,12\r\n",
     "balance,terms,apr\n100000,360,12\n"},
    // Blank lines are skipped, and still counted.
    {"BlankLines", "balance,terms,apr\n\n100000,360,12\n\r\n",
     "balance,terms,apr\n\n100000,360,12\n"},
    {"NoLineEndAtTheEnd", "balance,terms,apr\n100000,360,12", "balance,terms,apr\n100000,360,12\n"},
    // An empty cell is a field left out: the offered payment, no principals, no monthly amount.
    {"EmptyCells", "balance,terms,apr,payment,principals,monthly_amount\n100000,360,12,,,\n",
     "balance,terms,apr\n100000,360,12\n"},
    // The header's names in any case, without blanks, '_' or '-'; others as --columns gives them;
    // the columns the book does not have skipped, whatever their cells.
    {"HeaderNamesInAnyCase", "Balance,TERMS,A_P_R,Monthly Amount\n100000,360,12,5\n",
     "balance,terms,apr,monthly_amount\n100000,360,12,5\n"},
    {"OtherNames",
     "Principal,Months,Note Rate\n100000,360,12\n",
     "balance,terms,apr\n100000,360,12\n",
     {"--columns", "Principal=balance,Months=terms,Note Rate=apr"}},
    {"ColumnsSkipped",
     "Loan ID,balance,Branch,terms,apr\nA-1,100000,\"North, 2\",360,12\nA-2,5000,,12,6\n",
     "balance,terms,apr\n100000,360,12\n5000,12,6\n",
     {"--ignore-columns"}},
};

INSTANTIATE_TEST_SUITE_P(Books, BookForms, ::testing::ValuesIn(kBookForms), testing::CaseName());

// The texts of quoted cells as they are typed: a comma, or a doubled quote, inside the cell.
// The form would read them only in part, so the row's error quotes them.
TEST(LoanBook, QuotedCellsAreTypedAsTheirTexts) {
  const struct {
    std::string cell;
    std::string error;
  } cases[] = {
      {"\"100,000\"", "balance \"100,000\": the form reads 100 and stops at \",\""},
      {"\"1e5\"\"\"", "balance \"1e5\"\": the form reads 100000 and stops at \"\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const BatchResult book =
        RunBook({"--loans", "-", "--summary"}, "balance,terms,apr\n" + c.cell + ",360,12\n");
    EXPECT_EQ(book.status, ExitCode(ExitStatus::Failed));
    EXPECT_EQ(book.out, "{\"Line\": 2, \"Error\": " + JsonOf(c.error) + "}\n");
  }
}

// What the command line refuses as a usage error fails its row alone: a text that no
// keyboard types. A line end in a quoted cell counts as a line, for the rows after it.
TEST(LoanBook, UntypableCellsFailTheirRow) {
  const BatchResult book = RunBook({"--loans", "-", "--summary"},
                                   "balance,terms,apr\n"
                                   "\"100\n000\",360,12\n"
                                   "100000,360,7\xE2\x82\xAC\n"
                                   "100000,360,12\n");
  EXPECT_EQ(book.status, ExitCode(ExitStatus::Failed));
  const std::vector<std::string> lines = Lines(book.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{\"Line\": 2, \"Error\": \"balance holds a control character\"}");
  EXPECT_EQ(lines[1], "{\"Line\": 4, \"Error\": \"apr holds a character that cannot be typed\"}");
  EXPECT_TRUE(lines[2].starts_with("{\"Line\": 5, \"Balance\": \"100000.00\"")) << lines[2];
}

struct RefusedBook {
  const char* name;
  std::string book;
  std::string out;      // the lines of the rows before the fault
  std::string message;  // on standard error, without "vantrel: " and the line end
};

class RefusedBooks : public ::testing::TestWithParam<RefusedBook> {};

TEST_P(RefusedBooks, StopWithStatus2AndTheLine) {
  const RefusedBook& c = GetParam();
  const BatchResult result = RunBook({"--loans", "-", "--summary"}, c.book);
  EXPECT_EQ(result.status, ExitCode(ExitStatus::Usage));
  EXPECT_EQ(result.err, "vantrel: " + c.message + "\n");
  // The rows before the fault were summed up as the same rows alone would be.
  const BatchResult before = RunBook({"--loans", "-", "--summary"}, c.out);
  EXPECT_EQ(result.out, c.out.empty() ? "" : before.out);
}

const std::string kGoodRow = "100000,360,12\n";
const std::string kThreeColumns = "balance,terms,apr\n";

const RefusedBook kRefusedBooks[] = {
    {"EmptyInput", "", "", "standard input is empty (a book begins with its header row)"},
    {"BlankLinesOnly", "\xEF\xBB\xBF\n\r\n\n", "", "line 1: no header row"},
    {"DoubledByteOrderMark", "\xEF\xBB\xBF\xEF\xBB\xBF" + std::string(kThreeColumns), "",
     "line 1: the header row has an unknown column '\\xef\\xbb\\xbfbalance' (the columns are "
     "balance, terms, apr, payment, principals and monthly_amount; --columns gives them other "
     "names, --ignore-columns "
     "skips the rest)"},
    {"MissingHeader", kGoodRow + kGoodRow, "",
     "line 1: the header row has an unknown column '100000' (the columns are balance, terms, apr, "
     "payment, principals and monthly_amount; --columns gives them other names, --ignore-columns "
     "skips the rest)"},
    {"UnknownColumn", "balance,terms,apr,rate\n100000,360,12,12\n", "",
     "line 1: the header row has an unknown column 'rate' (the columns are balance, terms, apr, "
     "payment, principals and monthly_amount; --columns gives them other names, --ignore-columns "
     "skips the rest)"},
    {"ColumnTwice", "balance,terms,apr,terms\n", "",
     "line 1: the header row names the column terms twice"},
    {"NeededColumnMissing", "balance,terms,payment\n", "",
     "line 1: the header row has no column apr"},
    {"ShortRow", kThreeColumns + kGoodRow + "100000,360\n" + kGoodRow, kThreeColumns + kGoodRow,
     "line 3: 2 cells where the header row has 3"},
    {"LongRow", kThreeColumns + "100000,360,12,\n", "",
     "line 2: 4 cells where the header row has 3"},
    {"UnclosedQuote", kThreeColumns + kGoodRow + "\"100000,360,12\n" + kGoodRow,
     kThreeColumns + kGoodRow, "line 3: a quoted cell has no closing quote"},
    {"TextAfterTheClosingQuote", kThreeColumns + "\"100000\"0,360,12\n", "",
     "line 2: text after the closing quote of a cell"},
    {"QuoteInAPlainCell", kThreeColumns + "100\"000,360,12\n", "",
     "line 2: a quote in a cell that does not begin with one"},
    // An old Mac file: CR alone ends its lines, here after a header that ends in LF.
    {"CarriageReturnsAlone", kThreeColumns + kGoodRow + "100000,360,12\r100000,360,12\r",
     kThreeColumns + kGoodRow,
     "line 3: a carriage return without a line feed (lines end with LF or CR LF; a file with CR "
     "alone, as old Macs wrote, must be converted)"},
    {"CarriageReturnAloneAfterAQuotedCell", kThreeColumns + "\"100000\",360,12\r", "",
     "line 2: a carriage return without a line feed (lines end with LF or CR LF; a file with CR "
     "alone, as old Macs wrote, must be converted)"},
};

INSTANTIATE_TEST_SUITE_P(Books, RefusedBooks, ::testing::ValuesIn(kRefusedBooks),
                         testing::CaseName());

// --columns refused before the book is read: nothing written, the one line.
TEST(LoanBook, ColumnsMapRefused) {
  const BatchResult result =
      RunBook({"--loans", "-", "--summary", "--columns", "Rate=rate"}, kThreeColumns + kGoodRow);
  EXPECT_EQ(result.status, ExitCode(ExitStatus::Usage));
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "vantrel: --columns: 'Rate=rate' names no column of the book (the columns are "
            "balance, terms, apr, payment, principals and monthly_amount)\n");
}

TEST(LoanBook, AFileThatCannotBeOpened) {
  const BatchResult result = RunBook({"--loans", "/nonexistent/loans.csv", "--summary"}, "");
  EXPECT_EQ(result.status, ExitCode(ExitStatus::Usage));
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "vantrel: cannot read '/nonexistent/loans.csv': No such file or directory\n");
}

// A piece of a book numbers its lines as in the whole book; only the piece at its start writes
// the CSV header row, so that the pieces' outputs put together are the whole book's.
TEST(LoanBook, FirstLineNumbersAPieceAsInTheWholeBook) {
  const std::string rows = kGoodRow + "100000,400,12\n" + kGoodRow;
  const std::string whole = kThreeColumns + rows + rows;
  const std::string first = kThreeColumns + rows;
  const std::string second = kThreeColumns + rows;  // lines 5 to 7 of the whole book
  for (const char* output : {"--summary", "--summary-csv"}) {
    SCOPED_TRACE(output);
    const BatchResult all = RunBook({"--loans", "-", output}, whole);
    const BatchResult one = RunBook({"--loans", "-", output, "--first-line", "1"}, first);
    const BatchResult two = RunBook({"--loans", "-", output, "--first-line=4"}, second);
    EXPECT_EQ(all.status, ExitCode(ExitStatus::Failed));
    EXPECT_EQ(one.out + two.out, all.out);
    // The refused row of the second piece is line 6 of the whole book.
    const bool json = std::string(output) == "--summary";
    EXPECT_NE(two.out.find(json ? "{\"Line\": 6, \"Error\"" : "\r\n6,,"), std::string::npos);
  }
  const BatchResult malformed =
      RunBook({"--loans", "-", "--summary", "--first-line", "101"}, kThreeColumns + "1,2\n");
  EXPECT_EQ(malformed.err, "vantrel: line 102: 2 cells where the header row has 3\n");
}

// Line numbers are written as JSON numbers, which many readers hold as doubles: exact up to 2^53
// = 9007199254740992. A book whose header stands at 2^53 - 1 numbers its first row 2^53 and
// cannot number a second one; the run stops there as at a line that is not CSV.
TEST(LoanBook, NoRowIsNumberedPastTwoToThe53) {
  const BatchResult last =
      RunBook({"--loans", "-", "--summary", "--first-line", "9007199254740991"},
              kThreeColumns + kGoodRow + kGoodRow);
  EXPECT_EQ(last.status, ExitCode(ExitStatus::Usage));
  EXPECT_EQ(last.out.rfind("{\"Line\": 9007199254740992, ", 0), 0u) << last.out;
  EXPECT_EQ(last.out.find('\n'), last.out.size() - 1) << "one row: " << last.out;
  EXPECT_EQ(last.err,
            "vantrel: line 9007199254740993: past line 9007199254740992, the last a row can be "
            "numbered (--first-line)\n");
  // The header itself may stand on the last line; past it the option is refused.
  EXPECT_EQ(
      RunBook({"--loans", "-", "--summary", "--first-line", "9007199254740992"}, kThreeColumns)
          .status,
      ExitCode(ExitStatus::Done));
  EXPECT_EQ(
      RunBook({"--loans", "-", "--summary", "--first-line", "9007199254740993"}, kThreeColumns).err,
      "vantrel: --first-line needs a line number from 1 (try 'vantrel --help')\n");
}

// Rows that take different times to compute, some refused: the same bytes in the same order
// with one worker, three, and as many as the machine has.
TEST(LoanBook, TheSameBytesWhateverTheNumberOfWorkers) {
  std::string book = "balance,terms,apr,payment,principals,monthly_amount\n";
  constexpr int kRows = 2000;
  for (int i = 0; i < kRows; ++i) {
    const int terms = i % 37 == 0 ? 400 : 12 + (i * 7) % 349;
    book += std::to_string(1000 + i * 97) + "," + std::to_string(terms) + "," +
            std::to_string(3 + i % 15) + "." + std::to_string(i % 100) + ",," +
            (i % 3 == 1 ? std::to_string(i % 4) : "") + "," + (i % 3 == 2 ? "50" : "") + "\n";
  }
  const BatchResult one = RunBook({"--loans", "-", "--summary", "--jobs", "1"}, book);
  const BatchResult three = RunBook({"--loans", "-", "--summary", "--jobs", "3"}, book);
  const BatchResult machine = RunBook({"--loans", "-", "--summary"}, book);
  EXPECT_EQ(one.status, ExitCode(ExitStatus::Failed));
  const std::vector<std::string> lines = Lines(one.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRows));
  for (int i = 0; i < kRows; ++i) {
    ASSERT_TRUE(lines[i].starts_with("{\"Line\": " + std::to_string(i + 2) + ", ")) << lines[i];
  }
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("\"Error\"") != std::string::npos;
                          }),
            (kRows + 36) / 37);
  EXPECT_TRUE(three.out == one.out) << "3 workers";
  EXPECT_TRUE(machine.out == one.out) << "as many workers as processors";
  EXPECT_EQ(three.status, one.status);
  EXPECT_EQ(machine.status, one.status);
}

}  // namespace
}  // namespace vantrel::testing
