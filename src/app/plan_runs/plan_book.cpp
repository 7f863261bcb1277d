#include "plan_runs/plan_book.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "books/csv_book.h"
#include "formats/json_text.h"
#include "plan/date_forms.h"
#include "plan/ledger.h"
#include "plan/plan_texts.h"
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
  bool disclosed = false;  // the book gives costs
};

}  // namespace

std::optional<std::string> ReadPlanBookNames(const BookHeaderOptions& options, HeaderNames& names) {
  std::vector<std::string_view> columns{kNameColumn};
  for (const plan::PlanKeyEntry& entry : plan::PlanKeys()) columns.push_back(entry.name);
  return ReadHeaderNames(columns, options, names);
}

std::optional<std::string> ReadPlanBookHeader(const std::vector<std::string>& header,
                                              const HeaderNames& names, plan::DateForm dates,
                                              std::vector<PlanBookColumn>& columns) {
  std::vector<std::optional<std::size_t>> matched;
  if (std::optional<std::string> problem = MatchHeader(header, names, matched)) return problem;
  for (std::size_t i = 0; i < header.size(); ++i) {
    PlanBookColumn& column = columns.emplace_back();
    column.name = header[i];
    column.skipped = !matched[i];
    if (column.skipped) continue;
    column.key = plan::PlanKeyNamed(names.columns[*matched[i]]);
    if (column.key && dates != plan::DateForm::Iso) {
      column.dates = plan::EntryOf(*column.key).dates;
      column.date_form = dates;
    }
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

bool GivesCosts(const std::vector<PlanBookColumn>& columns) {
  return std::any_of(columns.begin(), columns.end(), [](const PlanBookColumn& column) {
    using enum plan::PlanKey;
    return column.key == Points || column.key == Fees || column.key == ClosingCosts ||
           column.key == Closing;
  });
}

namespace {

// The dates of a column's texts in ISO form, for the plan's readers; a date not in the column's
// form is refused where it was given.
void WriteIsoDates(std::span<plan::GivenText> texts, const PlanBookColumn& column) {
  for (plan::GivenText& given : texts) {
    if (given.text == plan::kNoItems) continue;
    try {
      given.text = plan::IsoDatesOf(given.text, column.dates, column.date_form);
    } catch (const plan::TextRefused& refused) {
      throw plan::TextRefusedAt(given.where, given.text, refused.what());
    }
  }
}

// The row's cells as the plan's texts, read into its terms where they can be: what the ledger
// needs, however long the cells were. The cells are moved, not copied: a row of 1 MiB is held
// as few times as can be.
PlanRow RowOf(std::vector<std::string>& cells, const std::vector<PlanBookColumn>& columns,
              int64_t line, std::chrono::year_month_day start) {
  std::vector<plan::ScenarioTexts> scenarios(1);
  plan::ScenarioTexts& texts = scenarios.front();
  texts = {std::string(plan::kBaseName), std::string(kNameColumn), {}};
  texts.given.reserve(columns.size());  // one allocation for a row without lists
  PlanRow row;
  row.line = line;
  row.disclosed = GivesCosts(columns);
  try {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      std::string& cell = cells[i];
      const PlanBookColumn& column = columns[i];
      if (cell.empty() || column.skipped) continue;
      if (!column.key) {
        texts.name = std::move(cell);
        continue;
      }
      const std::size_t first = texts.given.size();
      if (plan::EntryOf(*column.key).kind != plan::KeyKind::List) {
        texts.given.push_back({*column.key, std::move(cell), column.name});
      } else {
        // One item past the most a list takes is enough for the refusal: the row's texts stay
        // small however many items its cell holds.
        for (std::size_t begin = 0, items = 0; items <= plan::kMostItems; ++items) {
          const std::size_t end = cell.find(kItemSeparator, begin);
          texts.given.push_back({*column.key, cell.substr(begin, end - begin), column.name});
          if (end == std::string::npos) break;
          begin = end + 1;
        }
      }
      if (column.dates != plan::DatePlace::None) {
        WriteIsoDates(std::span(texts.given).subspan(first), column);
      }
    }
    row.scenario = std::move(plan::ScenariosOf(scenarios, start, {plan::KeyName, ""}).front());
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
      const plan::PlanSummary summary = plan::SummarizeScenario(*row.scenario, row.disclosed);
      const std::string& name = row.scenario->name;
      return {csv ? PlanBookCsvRow(row.line, name, summary, row.disclosed)
                  : PlanBookJsonLine(row.line, name, summary, row.disclosed),
              false};
    } catch (const plan::PlanRefused& refused) {
      problem = refused.what();
    }
  }
  return {csv ? PlanBookErrorCsvRow(row.line, problem, row.disclosed)
              : ErrorJsonLine(row.line, problem),
          true};
}

}  // namespace

BookLine PlanBookLine(std::vector<std::string> cells, const std::vector<PlanBookColumn>& columns,
                      int64_t line, std::chrono::year_month_day start, PlanBookOutput output) {
  return LineOf(RowOf(cells, columns, line, start), output);
}

ExitStatus RunPlanBook(const PlanBookRequest& request, int in, std::ostream& out, std::ostream& err,
                       std::chrono::year_month_day today) {
  HeaderNames names;
  if (const auto problem = ReadPlanBookNames(request.header, names)) {
    return WriteProblem(err, ExitStatus::Usage, *problem);
  }
  std::vector<PlanBookColumn> columns;
  const std::chrono::year_month_day start = plan::FirstOfNextMonth(today);
  BookParts<PlanRow> parts;
  parts.header_cells = HeaderCellsKept(names);
  const bool csv = request.output == PlanBookOutput::Csv;
  // The header row is written once the book's header is read: its columns depend on it.
  parts.read_header = [&names, &request, &columns, &parts, csv](const CsvRecord& header) {
    std::optional<std::string> problem =
        ReadPlanBookHeader(header.cells, names, request.dates, columns);
    if (csv && !problem) parts.header_line = PlanBookCsvHeader(GivesCosts(columns));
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
  return RunCsvBook({request.path, request.jobs, request.first_line}, parts, in, out, err);
}

}  // namespace vantrel
