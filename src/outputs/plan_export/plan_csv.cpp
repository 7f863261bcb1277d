#include "plan_export/plan_csv.h"

#include "formats/csv_cell.h"
#include "plan_export/plan_fields.h"

namespace vantrel {

namespace {

// The figures' names, from an empty summary.
std::vector<PlanFigure> NamedFigures() {
  return SummaryFigures(plan::PlanSummary{});
}

}  // namespace

std::string PlanCsv(const plan::Plan& plan) {
  std::string csv = "scenario";
  for (const PeriodColumn& column : PeriodColumns()) csv += "," + std::string(column.name);
  csv += kCsvLineEnd;
  for (const plan::ScenarioPlan& scenario : plan.scenarios) {
    const std::string name = CsvCell(scenario.name);
    for (const plan::PlanPeriod& period : scenario.periods) {
      csv += name;
      for (const PeriodColumn& column : PeriodColumns()) csv += "," + column.text(period);
      csv += kCsvLineEnd;
    }
  }
  return csv;
}

std::string PlanBookCsvHeader() {
  std::string csv = "Line,name";
  for (const PlanFigure& figure : NamedFigures()) csv += "," + std::string(figure.name);
  return csv + ",Error" + std::string(kCsvLineEnd);
}

std::string PlanBookCsvRow(int64_t line, const plan::ScenarioPlan& scenario) {
  std::string csv = std::to_string(line) + "," + CsvCell(scenario.name);
  for (const PlanFigure& figure : SummaryFigures(scenario.summary)) csv += "," + figure.text;
  return csv + "," + std::string(kCsvLineEnd);
}

std::string PlanBookErrorCsvRow(int64_t line, std::string_view problem) {
  return std::to_string(line) + "," + std::string(NamedFigures().size(), ',') + "," +
         CsvCell(problem) + std::string(kCsvLineEnd);
}

}  // namespace vantrel
