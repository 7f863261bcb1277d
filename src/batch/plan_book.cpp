/*
 * Computes one plan for each row of a CSV book and writes one summary or error line for each, in
 * the order of the rows. The header decides which plan option each cell gives, and the rows are
 * then read one at a time and computed either on the reading thread or by ordered workers. A row
 * whose plan is refused becomes an error line and the book goes on, while text that is not a
 * proper row ends the reading. Line numbers in the output and in messages are those of the whole
 * book, even where the input is a later piece of it.
 */
#include "batch/plan_book.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "batch/csv_reader.h"
#include "batch/ordered_workers.h"
#include "batch/plan_run.h"
#include "cli/exit_status.h"
#include "export/plan_csv.h"
#include "export/plan_json.h"
#include "export/summary_json.h"
#include "plan/ledger.h"
#include "plan/scenario_terms.h"

namespace vantrel {

namespace {

constexpr std::string_view kNameColumn = "name";
// Items of a repeatable option in one cell.
constexpr char kItemSeparator = ';';

// A column: a plan key, or the plan's name (no key).
struct BookColumn {
  std::optional<plan::PlanKey> key;
  std::string name;  // as the header writes it
};

struct BookRow {
  int64_t line = 0;
  std::vector<std::string> cells;
};

// Fills `columns` while it checks, so they are complete only when nothing is returned; the caller
// stops otherwise. The columns may come in any order, as the cells are later matched to them by
// position.
std::optional<std::string> HeaderProblem(const CsvRecord& header,
                                         std::vector<BookColumn>& columns) {
  for (const std::string& name : header.cells) {
    const std::optional<plan::PlanKey> key = plan::PlanKeyNamed(name);
    if (!key && name != kNameColumn) {
      return "the header row has an unknown column '" + Printable(name) +
             "' (the columns are name and the plan's options: amount, rate, term, ...)";
    }
    // Plan options are compared by key; the name column has no key and is compared by its text.
    const bool twice = std::any_of(
        columns.begin(), columns.end(),
        [&key, &name](const BookColumn& c) { return key ? c.key == key : c.name == name; });
    if (twice) return "the header row names the column " + Printable(name) + " twice";
    columns.push_back({key, name});
  }
  // Checked once the whole header is read, so an unknown or repeated column is reported before a
  // missing one.
  for (const plan::PlanKey needed :
       {plan::PlanKey::Amount, plan::PlanKey::Rate, plan::PlanKey::Term}) {
    if (std::none_of(columns.begin(), columns.end(),
                     [needed](const BookColumn& column) { return column.key == needed; })) {
      return "the header row has no column " + std::string(plan::SpecOf(needed).name);
    }
  }
  return std::nullopt;
}

// Turns rows into output lines for either way of running the book. It keeps a reference to the
// columns, which must outlive it and stay unchanged while workers run.
class PlanSummaries {
 public:
  // The start month is worked out once, so that all rows of a run share it.
  PlanSummaries(PlanBookOutput output, const std::vector<BookColumn>& columns,
                std::chrono::year_month_day today)
      : output_(output), columns_(columns), start_(plan::FirstOfNextMonth(today)) {}

  // One row's summary or its error line; runs on worker threads, sharing nothing but constants.
  std::string Of(const BookRow& row) {
    plan::ScenarioTexts texts{std::string(plan::kBaseName), std::string(kNameColumn), {}};
    // Needs as many cells as columns, which the reading checks before it gives a row on.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const std::string& cell = row.cells[i];
      // An empty cell counts as an option not given, and an empty name leaves the default name in
      // place.
      if (cell.empty()) continue;
      const BookColumn& column = columns_[i];
      if (!column.key) {
        texts.name = cell;
        continue;
      }
      if (plan::SpecOf(*column.key).kind != plan::KeyKind::List) {
        texts.given.push_back({*column.key, cell, column.name});
        continue;
      }
      std::size_t begin = 0;
      for (;;) {
        const std::size_t end = cell.find(kItemSeparator, begin);
        // "x;y" gives "x" and then "y": for the last item `end` is npos, and substr() cuts the
        // oversized count at the cell's end. "x;" gives "x" and an empty item, which is passed on
        // like the others.
        texts.given.push_back({*column.key, cell.substr(begin, end - begin), column.name});
        if (end == std::string::npos) break;
        begin = end + 1;
      }
    }
    std::string problem;
    try {
      // The row is a single scenario, so the first one is the whole result.
      const std::vector<plan::Scenario> scenarios = plan::ScenariosOf({texts}, start_, {"", ""});
      const plan::ScenarioPlan computed = plan::ComputeScenario(scenarios.front());
      return output_ == PlanBookOutput::Csv ? PlanBookCsvRow(row.line, computed)
                                            : PlanBookJsonLine(row.line, computed);
    } catch (const plan::TextRefusedAt& refused) {
      problem = RefusalMessage(refused);
    } catch (const plan::PlanRefused& refused) {
      problem = refused.what();
    }
    // Affects only the exit status at the end; the row's error line takes its place among the
    // results.
    failed_ = true;
    return output_ == PlanBookOutput::Csv ? PlanBookErrorCsvRow(row.line, problem)
                                          : ErrorJsonLine(row.line, problem);
  }

  bool failed() const { return failed_; }

 private:
  const PlanBookOutput output_;
  const std::vector<BookColumn>& columns_;
  const std::chrono::year_month_day start_;
  // Atomic because several workers may set it at the same time.
  std::atomic<bool> failed_ = false;
};

std::string LineProblem(int64_t line, std::string_view problem) {
  return "line " + std::to_string(line) + ": " + std::string(problem);
}

ExitStatus RunBook(const PlanBookRequest& request, std::istream& in, std::ostream& out,
                   std::ostream& err, std::chrono::year_month_day today) {
  const int64_t offset = request.first_line - 1;
  CsvReader reader(in);
  std::vector<BookColumn> columns;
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

  PlanSummaries summaries(request.output, columns, today);
  // Written before any row is computed, so it comes ahead of the results; a piece that starts
  // further on gets none.
  if (request.output == PlanBookOutput::Csv && request.first_line == 1) {
    out << PlanBookCsvHeader();
    out.flush();
  }
  // Kept until the rows before the bad line are written, and reported only then.
  std::optional<std::string> malformed;
  // Reads the rows and hands each to `give`, until the book ends or `give` says stop.
  const auto read_rows = [&](const std::function<bool(BookRow)>& give) {
    try {
      while (std::optional<CsvRecord> record = reader.Next()) {
        const int64_t line = record->line + offset;
        // A row of the wrong length would shift its cells under other columns, so the reading ends
        // here instead of guessing.
        if (record->cells.size() != columns.size()) {
          malformed = LineProblem(line, std::to_string(record->cells.size()) +
                                            " cells where the header row has " +
                                            std::to_string(columns.size()));
          return;
        }
        if (!give({line, std::move(record->cells)})) return;
      }
    } catch (const MalformedCsv& csv) {
      malformed = LineProblem(csv.line + offset, csv.problem);
    }
  };
  bool written = true;
  if (request.jobs == 1) {
    // One job computes on the reading thread: handing each row to another thread and back cost
    // more than the row itself. What is computed goes out whenever no more input is ready, so
    // that rows trickling in are answered at once.
    std::string ready;
    read_rows([&](BookRow row) {
      ready += summaries.Of(row);
      // Zero means that nothing is known to be waiting, and -1 that the end is known; in both
      // cases the held rows go out. While more input is at hand they pile up and share one write.
      if (in.rdbuf()->in_avail() <= 0) {
        out << ready;
        out.flush();
        ready.clear();
      }
      return static_cast<bool>(out);
    });
    // Sends what is still held when the reading stopped with input left, as at a malformed row.
    out << ready;
    out.flush();
    written = static_cast<bool>(out);
  } else {
    // The limit grows with the jobs: 4 jobs allow 32. The cast comes first, so the product is
    // computed as std::size_t.
    const auto under_way = static_cast<std::size_t>(request.jobs) * 8;
    std::optional<OrderedWorkers<BookRow>> started;
    try {
      started.emplace(
          request.jobs, under_way, [&summaries](const BookRow& row) { return summaries.Of(row); },
          out);
    } catch (const std::system_error& refused) {
      return WriteProblem(
          err, ExitStatus::Failed,
          "cannot start " + std::to_string(request.jobs) + " jobs: " + refused.code().message());
    }
    read_rows([&started](BookRow row) { return started->Give(std::move(row)); });
    // Waits for the workers to stop. Only then may this thread look at `out` and ask whether a row
    // failed, since the workers write the one and set the other.
    written = started->Finish();
  }
  // The order sets which outcome wins: lost output first, then malformed text, then failed rows. A
  // book with a refused row and a malformed line after it ends with Usage, not Failed.
  if (!written || !out) {
    return WriteProblem(err, ExitStatus::Failed, "standard output could not be written");
  }
  if (malformed) return WriteProblem(err, ExitStatus::Usage, *malformed);
  return summaries.failed() ? ExitStatus::Failed : ExitStatus::Done;
}

}  // namespace

ExitStatus RunPlanBook(const PlanBookRequest& request, std::istream& in, std::ostream& out,
                       std::ostream& err, std::chrono::year_month_day today) {
  if (request.path == "-") return RunBook(request, in, out, err, today);
  std::ifstream file(request.path, std::ios::binary);
  // A folder opens as a file does and fails at the first read.
  std::error_code folder;
  // errno is taken right after the opening, before another call can change it. The check for a
  // folder reports its own trouble through `folder` and does not throw.
  const int problem = !file                                                 ? errno
                      : std::filesystem::is_directory(request.path, folder) ? EISDIR
                                                                            : 0;
  if (problem != 0) {
    return WriteProblem(err, ExitStatus::Usage,
                        "cannot read '" + Printable(request.path) +
                            "': " + std::generic_category().message(problem));
  }
  return RunBook(request, file, out, err, today);
}

}  // namespace vantrel
