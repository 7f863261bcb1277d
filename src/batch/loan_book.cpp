#include "batch/loan_book.h"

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

#include "batch/batch_run.h"
#include "batch/csv_reader.h"
#include "batch/ordered_workers.h"
#include "cli/exit_status.h"
#include "export/summary_csv.h"
#include "export/summary_json.h"
#include "words/loan_fields.h"

namespace vantrel {

namespace {

// A book's row with what its cells type into the form, or why they cannot be typed.
struct BookRow {
  int64_t line = 0;
  LoanTexts loan;
  std::optional<std::string> problem;
};

// Which field each cell of a row goes to, in the order of the header.
using Columns = std::vector<const LoanField*>;

// "balance, terms, ... and monthly_amount".
std::string ColumnNames() {
  std::string names;
  for (const LoanField& field : kLoanFields) {
    if (!names.empty()) names += &field == &kLoanFields.back() ? " and " : ", ";
    names += field.column;
  }
  return names;
}

// The header's cells name columns, each once, and the needed ones all.
std::optional<std::string> HeaderProblem(const CsvRecord& header, Columns& columns) {
  for (const std::string& name : header.cells) {
    const auto found =
        std::find_if(kLoanFields.begin(), kLoanFields.end(),
                     [&name](const LoanField& field) { return field.column == name; });
    if (found == kLoanFields.end()) {
      return "the header row has an unknown column '" + Printable(name) + "' (the columns are " +
             ColumnNames() + ")";
    }
    if (std::find(columns.begin(), columns.end(), &*found) != columns.end()) {
      return "the header row names the column " + name + " twice";
    }
    columns.push_back(&*found);
  }
  for (const LoanField& field : kLoanFields) {
    if (field.needed && std::find(columns.begin(), columns.end(), &field) == columns.end()) {
      return "the header row has no column " + std::string(field.column);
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
    if (auto problem = TypedTextProblem(columns[i]->column, text); problem && !row.problem) {
      row.problem = std::move(problem);
    }
    row.loan.*columns[i]->text = text.empty() ? std::nullopt : std::optional<std::string>(text);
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

std::string LineProblem(int64_t line, std::string_view problem) {
  return "line " + std::to_string(line) + ": " + std::string(problem);
}

ExitStatus RunBook(const LoanBookRequest& request, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  // The input's lines are numbered from first_line.
  const int64_t offset = request.first_line - 1;
  CsvReader reader(in);
  Columns columns;
  try {
    const std::optional<CsvRecord> header = reader.Next();
    if (!header) {
      return WriteProblem(err, ExitStatus::Usage, LineProblem(request.first_line, "no header row"));
    }
    if (const auto problem = HeaderProblem(*header, columns)) {
      return WriteProblem(err, ExitStatus::Usage, LineProblem(header->line + offset, *problem));
    }
  } catch (const MalformedCsv& malformed) {
    return WriteProblem(err, ExitStatus::Usage,
                        LineProblem(malformed.line + offset, malformed.problem));
  }

  RowSummaries summaries(request.output);
  std::optional<std::string> malformed;
  bool written = true;
  {
    // Batches of 32 rows, two a worker under way: rows are read while others are computed, a
    // row costs no hand-off of its own, and memory stays the same however long the book.
    const auto window = static_cast<std::size_t>(request.jobs) * 2;
    constexpr std::size_t kBatchRows = 32;
    std::optional<OrderedWorkers<BookRow>> started;
    try {
      started.emplace(
          request.jobs, window, kBatchRows,
          [&summaries](const BookRow& row) { return summaries.Of(row); }, out);
    } catch (const std::system_error& refused) {
      return WriteProblem(
          err, ExitStatus::Failed,
          "cannot start " + std::to_string(request.jobs) + " jobs: " + refused.code().message());
    }
    OrderedWorkers<BookRow>& workers = *started;
    // The book's own header row; a piece numbered from a later line is a part after the start.
    if (request.output == LoanBookOutput::Csv && request.first_line == 1) {
      out << SummaryCsvHeader();
      out.flush();
    }
    try {
      // What is done goes out before the reading may wait: a row that has arrived is answered
      // before the next one is.
      for (;;) {
        if (!reader.Ready() && !workers.Deliver()) break;
        const std::optional<CsvRecord> record = reader.Next();
        if (!record) break;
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
    return WriteProblem(err, ExitStatus::Failed, "standard output could not be written");
  }
  if (malformed) return WriteProblem(err, ExitStatus::Usage, *malformed);
  return summaries.failed() ? ExitStatus::Failed : ExitStatus::Done;
}

}  // namespace

ExitStatus RunLoanBook(const LoanBookRequest& request, std::istream& in, std::ostream& out,
                       std::ostream& err) {
  if (request.path == "-") return RunBook(request, in, out, err);
  std::ifstream file(request.path, std::ios::binary);
  if (!file) {
    const std::string reason = std::generic_category().message(errno);
    return WriteProblem(err, ExitStatus::Usage,
                        "cannot read '" + Printable(request.path) + "': " + reason);
  }
  return RunBook(request, file, out, err);
}

}  // namespace vantrel
