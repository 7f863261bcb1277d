#include "loan_runs/loan_book.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/csv_book.h"
#include "books/csv_reader.h"
#include "cli/exit_status.h"
#include "core/fault.h"
#include "loan_entry/entry_checks.h"
#include "loan_entry/loan_fields.h"
#include "loan_export/summary_csv.h"
#include "loan_export/summary_json.h"
#include "loan_figures/loan_figures.h"
#include "text/code_page.h"

namespace vantrel {

namespace {

// A book's row with what its cells type into the form, or why they cannot be typed.
struct BookRow {
  int64_t line = 0;
  LoanTexts loan;
  std::optional<std::string> problem;
};

}  // namespace

std::optional<std::string> ReadLoanBookNames(const BookHeaderOptions& options, HeaderNames& names) {
  std::array<std::string_view, kLoanFields.size()> columns;
  std::transform(kLoanFields.begin(), kLoanFields.end(), columns.begin(),
                 [](const LoanField& field) { return field.column; });
  return ReadHeaderNames(columns, options, names);
}

// The header's cells name columns, each once, and the needed ones all.
std::optional<std::string> ReadLoanBookHeader(const std::vector<std::string>& header,
                                              const HeaderNames& names, LoanBookColumns& columns) {
  std::vector<std::optional<std::size_t>> matched;
  if (std::optional<std::string> problem = MatchHeader(header, names, matched)) return problem;
  for (const std::optional<std::size_t> column : matched) {
    columns.push_back(column ? &kLoanFields[*column] : nullptr);
  }
  for (const LoanField& field : kLoanFields) {
    if (field.needed && std::find(columns.begin(), columns.end(), &field) == columns.end()) {
      return "the header row has no column " + std::string(field.column);
    }
  }
  return std::nullopt;
}

namespace {

// A text cut after so many characters, more than any field takes and than a message quotes: the
// form refuses it at the same character and the message quotes the same excerpt, while the rows
// under way hold a few bytes each however long their cells.
std::string KeptText(std::string_view text) {
  constexpr std::size_t kKeptCharacters = 64;
  return std::string(Utf8Prefix(text, kKeptCharacters));
}

// The cells as the texts typed into the fields: an empty cell types nothing, as an option
// left out does.
BookRow RowOf(const std::vector<std::string>& cells, const LoanBookColumns& columns, int64_t line) {
  BookRow row;
  row.line = line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == nullptr) continue;  // skipped
    const std::string& text = cells[i];
    if (!row.problem) row.problem = TypedTextProblem(columns[i]->column, text);
    if (!row.problem) row.problem = MisreadProblem(columns[i]->column, text);
    row.loan.*columns[i]->text =
        text.empty() ? std::nullopt : std::optional<std::string>(KeptText(text));
  }
  if (!row.problem) row.problem = PayFasterProblem(row.loan, "", &LoanField::column);
  return row;
}

// One row's summary, or the line of the problem that failed it, appended to `lines`; true when
// the row failed. Runs on worker threads: each call computes a loan of its own.
bool AppendSummary(const BookRow& row, LoanBookOutput output, std::string& lines) {
  std::optional<std::string> problem = row.problem;
  SummaryFieldList fields;
  if (!problem) {
    try {
      const LoanFigures figures = ComputeCheckedLoan(row.loan);
      problem = figures.problem;
      if (!problem) fields = SummaryFields(figures);
    } catch (const Fault& fault) {
      // FinalPayment2 and RegularPayment are on no totals window, as in the single-loan mode.
      problem = FigureProblem(fault.number);
    } catch (const std::exception& failure) {
      // What the single-loan mode would have stopped with.
      problem = failure.what();
    }
  }
  const bool csv = output == LoanBookOutput::Csv;
  if (problem) {
    lines += csv ? ErrorCsvRow(row.line, *problem) : ErrorJsonLine(row.line, *problem);
    return true;
  }
  if (csv) {
    AppendSummaryCsvRow(lines, row.line, fields);
  } else {
    AppendSummaryJsonLine(lines, row.line, fields);
  }
  return false;
}

}  // namespace

BookLine LoanBookLine(const std::vector<std::string>& cells, const LoanBookColumns& columns,
                      int64_t line, LoanBookOutput output) {
  BookLine book_line;
  book_line.failed = AppendSummary(RowOf(cells, columns, line), output, book_line.text);
  return book_line;
}

ExitStatus RunLoanBook(const LoanBookRequest& request, int in, std::ostream& out,
                       std::ostream& err) {
  HeaderNames names;
  if (const auto problem = ReadLoanBookNames(request.header, names)) {
    return WriteProblem(err, ExitStatus::Usage, *problem);
  }
  LoanBookColumns columns;
  BookParts<BookRow> parts;
  parts.header_cells = HeaderCellsKept(names);
  parts.read_header = [&names, &columns](const CsvRecord& header) {
    std::optional<std::string> problem = ReadLoanBookHeader(header.cells, names, columns);
    return std::pair{columns.size(), std::move(problem)};
  };
  parts.row_of = [&columns](CsvRecord& record, int64_t line) {
    return RowOf(record.cells, columns, line);
  };
  parts.append_line = [&request](const BookRow& row, std::string& lines) {
    return AppendSummary(row, request.output, lines);
  };
  if (request.output == LoanBookOutput::Csv) parts.header_line = SummaryCsvHeader();
  return RunCsvBook({request.path, request.jobs, request.first_line}, parts, in, out, err);
}

}  // namespace vantrel
