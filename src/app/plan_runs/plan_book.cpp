#include "plan_runs/plan_book.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "books/csv_book.h"
#include "formats/json_text.h"
#include "plan/ledger.h"
#include "plan/scenario_terms.h"
#include "plan_export/plan_csv.h"
#include "plan_export/plan_json.h"
#include "plan_runs/plan_run.h"

namespace vantrel {

namespace {

constexpr std::string_view kNameColumn = "name";
// Items of a repeatable option in one cell.
constexpr char kItemSeparator = ';';

// A row read: its plan's terms, or why its texts were refused.
struct PlanRow {
  int64_t line = 0;
  std::optional<plan::Scenario> scenario;
  std::string problem;
};

}  // namespace

std::optional<std::string> ReadPlanBookHeader(const std::vector<std::string>& header,
                                              std::vector<PlanBookColumn>& columns) {
  for (const std::string& name : header) {
    const std::optional<plan::PlanKey> key = plan::PlanKeyNamed(name);
    if (!key && name != kNameColumn) {
      return "the header row has an unknown column '" + HeaderNameExcerpt(name) +
             "' (the columns are name and the plan's options: amount, rate, term, ...)";
    }
    const bool twice = std::any_of(
        columns.begin(), columns.end(),
        [&key, &name](const PlanBookColumn& c) { return key ? c.key == key : c.name == name; });
    if (twice) return "the header row names the column " + Excerpt(name) + " twice";
    columns.push_back({key, name});
  }
  for (const plan::PlanKey needed :
       {plan::PlanKey::Amount, plan::PlanKey::Rate, plan::PlanKey::Term}) {
    if (std::none_of(columns.begin(), columns.end(),
                     [needed](const PlanBookColumn& column) { return column.key == needed; })) {
      return "the header row has no column " + std::string(plan::EntryOf(needed).name);
    }
  }
  return std::nullopt;
}

namespace {

// The row's cells as the plan's texts, read into its terms where they can be: what the ledger
// needs, however long the cells were. The cells are moved, not copied: a row of 1 MiB is held
// as few times as can be.
PlanRow RowOf(std::vector<std::string>& cells, const std::vector<PlanBookColumn>& columns,
              int64_t line, std::chrono::year_month_day start) {
  std::vector<plan::ScenarioTexts> scenarios(1);
  plan::ScenarioTexts& texts = scenarios.front();
  texts = {std::string(plan::kBaseName), std::string(kNameColumn), {}};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string& cell = cells[i];
    if (cell.empty()) continue;
    const PlanBookColumn& column = columns[i];
    if (!column.key) {
      texts.name = std::move(cell);
      continue;
    }
    if (plan::EntryOf(*column.key).kind != plan::KeyKind::List) {
      texts.given.push_back({*column.key, std::move(cell), column.name});
      continue;
    }
    // One item past the most a list takes is enough for the refusal: the row's texts stay small
    // however many items its cell holds.
    for (std::size_t begin = 0, items = 0; items <= plan::kMostItems; ++items) {
      const std::size_t end = cell.find(kItemSeparator, begin);
      texts.given.push_back({*column.key, cell.substr(begin, end - begin), column.name});
      if (end == std::string::npos) break;
      begin = end + 1;
    }
  }
  PlanRow row;
  row.line = line;
  try {
    row.scenario = plan::ScenariosOf(scenarios, start, {plan::KeyName, ""}).front();
  } catch (const plan::TextRefusedAt& refused) {
    row.problem = RefusalMessage(refused);
  } catch (const plan::PlanRefused& refused) {
    row.problem = refused.what();
  }
  return row;
}

BookLine LineOf(const PlanRow& row, PlanBookOutput output) {
  const bool csv = output == PlanBookOutput::Csv;
  std::string problem = row.problem;
  if (row.scenario) {
    try {
      const plan::PlanSummary summary = plan::SummarizeScenario(*row.scenario);
      const std::string& name = row.scenario->name;
      return {
          csv ? PlanBookCsvRow(row.line, name, summary) : PlanBookJsonLine(row.line, name, summary),
          false};
    } catch (const plan::PlanRefused& refused) {
      problem = refused.what();
    }
  }
  return {csv ? PlanBookErrorCsvRow(row.line, problem) : ErrorJsonLine(row.line, problem), true};
}

}  // namespace

BookLine PlanBookLine(std::vector<std::string> cells, const std::vector<PlanBookColumn>& columns,
                      int64_t line, std::chrono::year_month_day start, PlanBookOutput output) {
  return LineOf(RowOf(cells, columns, line, start), output);
}

ExitStatus RunPlanBook(const PlanBookRequest& request, int in, std::ostream& out, std::ostream& err,
                       std::chrono::year_month_day today) {
  std::vector<PlanBookColumn> columns;
  const std::chrono::year_month_day start = plan::FirstOfNextMonth(today);
  BookParts<PlanRow> parts;
  parts.header_cells = plan::PlanKeys().size() + 2;
  parts.read_header = [&columns](const CsvRecord& header) {
    std::optional<std::string> problem = ReadPlanBookHeader(header.cells, columns);
    return std::pair{columns.size(), std::move(problem)};
  };
  parts.row_of = [&columns, start](CsvRecord& record, int64_t line) {
    return RowOf(record.cells, columns, line, start);
  };
  parts.append_line = [&request](const PlanRow& row, std::string& lines) {
    const BookLine line = LineOf(row, request.output);
    lines += line.text;
    return line.failed;
  };
  if (request.output == PlanBookOutput::Csv) parts.header_line = PlanBookCsvHeader();
  return RunCsvBook({request.path, request.jobs, request.first_line}, parts, in, out, err);
}

}  // namespace vantrel
