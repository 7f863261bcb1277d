#include "cli/loan_book.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/batch_run.h"
#include "cli/csv_reader.h"
#include "cli/ordered_workers.h"
#include "cli/summary_csv.h"
#include "cli/summary_json.h"

namespace vantrel {

namespace {

enum class Column { Balance, Terms, Apr, Payment, Principals, MonthlyAmount };

constexpr std::array<std::string_view, 6> kColumnNames = {
    "balance", "terms", "apr", "payment", "principals", "monthly_amount"};
// The texts that the single-loan mode needs as well.
constexpr std::array kNeededColumns = {Column::Balance, Column::Terms, Column::Apr};

// A book's row with what its cells type into the form, or why they cannot be typed.
struct BookRow {
  int64_t line = 0;
  LoanTexts loan;
  std::optional<std::string> problem;
};

// Which field each cell of a row goes to, in the order of the header.
using Columns = std::vector<Column>;

// The header's cells name columns, each once, and the needed ones all.
std::optional<std::string> HeaderProblem(const CsvRecord& header, Columns& columns) {
  for (const std::string& name : header.cells) {
    const auto found = std::find(kColumnNames.begin(), kColumnNames.end(), name);
    if (found == kColumnNames.end()) {
      return "the header row has an unknown column '" + Printable(name) +
             "' (the columns are balance, terms, apr, payment, principals and monthly_amount)";
    }
    const auto column = static_cast<Column>(found - kColumnNames.begin());
    if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
      return "the header row names the column " + name + " twice";
    }
    columns.push_back(column);
  }
  for (const Column needed : kNeededColumns) {
    if (std::find(columns.begin(), columns.end(), needed) == columns.end()) {
      return "the header row has no column " +
             std::string(kColumnNames[static_cast<std::size_t>(needed)]);
    }
  }
  return std::nullopt;
}

// The cells as the texts typed into the fields: an empty cell types nothing, as an option
// left out does.
BookRow RowOf(const CsvRecord& record, const Columns& columns, int64_t line) {
  BookRow row;
  row.line = line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string& text = record.cells[i];
    const std::string_view name = kColumnNames[static_cast<std::size_t>(columns[i])];
    if (auto problem = TypedTextProblem(name, text); problem && !row.problem) {
      row.problem = std::move(problem);
    }
    const std::optional<std::string> typed =
        text.empty() ? std::nullopt : std::optional<std::string>(text);
    switch (columns[i]) {
      case Column::Balance:
        row.loan.balance = text;
        break;
      case Column::Terms:
        row.loan.terms = text;
        break;
      case Column::Apr:
        row.loan.apr = text;
        break;
      case Column::Payment:
        row.loan.payment = typed;
        break;
      case Column::Principals:
        row.loan.principals = typed;
        break;
      case Column::MonthlyAmount:
        row.loan.monthly_amount = typed;
        break;
    }
  }
  return row;
}

class RowSummaries {
 public:
  explicit RowSummaries(LoanBookOutput output) : output_(output) {}

  // One row's summary, or the line of the problem that failed it. Runs on worker threads: each
  // call has a program state of its own.
  std::string Of(const BookRow& row) {
    std::optional<std::string> problem = row.problem;
    std::vector<SummaryField> fields;
    if (!problem) {
      try {
        BatchRequest request;
        request.output = BatchOutput::Summary;
        request.loan = row.loan;
        LoanRun run = RunLoan(request);
        problem = std::move(run.problem);
        fields = std::move(run.summary);
      } catch (const std::exception& failure) {
        // What the single-loan mode would have stopped with.
        problem = failure.what();
      }
    }
    if (problem) {
      failed_ = true;
      return output_ == LoanBookOutput::Csv ? ErrorCsvRow(row.line, *problem)
                                            : ErrorJsonLine(row.line, *problem);
    }
    return output_ == LoanBookOutput::Csv ? SummaryCsvRow(row.line, fields)
                                          : SummaryJsonLine(row.line, fields);
  }

  bool failed() const { return failed_; }

 private:
  const LoanBookOutput output_;
  std::atomic<bool> failed_ = false;
};

int Fail(std::ostream& err, int status, const std::string& problem) {
  err << "vantrel: " << problem << '\n';
  return status;
}

std::string LineProblem(int64_t line, std::string_view problem) {
  return "line " + std::to_string(line) + ": " + std::string(problem);
}

int RunBook(const LoanBookRequest& request, std::istream& in, std::ostream& out,
            std::ostream& err) {
  // The input's lines are numbered from first_line.
  const int64_t offset = request.first_line - 1;
  CsvReader reader(in);
  Columns columns;
  try {
    const std::optional<CsvRecord> header = reader.Next();
    if (!header) {
      return Fail(err, kUsageErrorStatus, LineProblem(request.first_line, "no header row"));
    }
    if (const auto problem = HeaderProblem(*header, columns)) {
      return Fail(err, kUsageErrorStatus, LineProblem(header->line + offset, *problem));
    }
  } catch (const MalformedCsv& malformed) {
    return Fail(err, kUsageErrorStatus, LineProblem(malformed.line + offset, malformed.problem));
  }

  RowSummaries summaries(request.output);
  std::optional<std::string> malformed;
  bool written = true;
  {
    // A few rows a worker under way: rows are read while others are computed, and memory stays
    // the same however long the book.
    const auto under_way = static_cast<std::size_t>(request.jobs) * 8;
    std::optional<OrderedWorkers<BookRow>> started;
    try {
      started.emplace(
          request.jobs, under_way, [&summaries](const BookRow& row) { return summaries.Of(row); },
          out);
    } catch (const std::system_error& refused) {
      return Fail(
          err, kBatchFailureStatus,
          "cannot start " + std::to_string(request.jobs) + " jobs: " + refused.code().message());
    }
    OrderedWorkers<BookRow>& workers = *started;
    // The book's own header row; a piece numbered from a later line is a part after the start.
    if (request.output == LoanBookOutput::Csv && request.first_line == 1) {
      out << SummaryCsvHeader();
      out.flush();
    }
    try {
      while (const std::optional<CsvRecord> record = reader.Next()) {
        const int64_t line = record->line + offset;
        if (record->cells.size() != columns.size()) {
          malformed = LineProblem(line, std::to_string(record->cells.size()) +
                                            " cells where the header row has " +
                                            std::to_string(columns.size()));
          break;
        }
        if (!workers.Give(RowOf(*record, columns, line))) break;
      }
    } catch (const MalformedCsv& csv) {
      malformed = LineProblem(csv.line + offset, csv.problem);
    }
    written = workers.Finish();
  }
  if (!written || !out) {
    return Fail(err, kBatchFailureStatus, "standard output could not be written");
  }
  if (malformed) return Fail(err, kUsageErrorStatus, *malformed);
  return summaries.failed() ? kBatchFailureStatus : 0;
}

}  // namespace

int RunLoanBook(const LoanBookRequest& request, std::istream& in, std::ostream& out,
                std::ostream& err) {
  if (request.path == "-") return RunBook(request, in, out, err);
  std::ifstream file(request.path, std::ios::binary);
  if (!file) {
    const std::string reason = std::generic_category().message(errno);
    return Fail(err, kUsageErrorStatus, "cannot read '" + Printable(request.path) + "': " + reason);
  }
  return RunBook(request, file, out, err);
}

}  // namespace vantrel
