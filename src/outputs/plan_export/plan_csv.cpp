/*
 * Writes a plan's periods as CSV through a stream, and a plan book's header and rows as strings.
 * Headers and rows walk the same column tables, so cells stay under their names as long as each
 * row writes a comma even for an empty figure.
 */
#include "plan_export/plan_csv.h"

#include <sstream>

#include "formats/csv_cell.h"
#include "plan/cents_text.h"
#include "plan_export/plan_fields.h"

namespace vantrel {

namespace {

// The figures' names, from an empty summary.
std::vector<PlanFigure> NamedFigures(bool disclosed) {
  // The names and their number don't depend on the summary's values, so an empty one will do.
  std::vector<PlanFigure> figures = SummaryFigures(plan::PlanSummary{});
  if (disclosed) {
    for (PlanFigure& figure : BookDisclosureFigures(plan::PlanSummary{})) {
      figures.push_back(std::move(figure));
    }
  }
  return figures;
}

}  // namespace

void WritePlanCsv(const plan::Plan& plan, StreamedText& out) {
  out.Put("scenario");
  for (const PeriodColumn& column : PeriodColumns()) {
    out.Put(',');
    out.Put(column.name);
  }
  out.Put(kCsvLineEnd);
  for (const plan::ScenarioPlan& scenario : plan.scenarios) {
    // Made once a scenario, as each of its rows repeats it.
    const std::string name = CsvCell(scenario.name);
    for (const plan::PlanPeriod& period : scenario.periods) {
      out.Put(name);
      // The figures are digits, signs, points and dashes: cells that need no quotes.
      for (const PeriodColumn& column : PeriodColumns()) {
        // Room for the comma and the longest figure; Advance is then given the end that was really
        // reached.
        char* cell = out.Room(plan::kLongestFigureText + 1);
        *cell = ',';
        out.Advance(column.put(cell + 1, period));
      }
      out.Put(kCsvLineEnd);
    }
  }
}

std::string PlanCsv(const plan::Plan& plan) {
  std::ostringstream text;
  {
    // The block destroys `streamed` before the string is read, so whatever its destructor writes
    // is included.
    StreamedText streamed(text);
    WritePlanCsv(plan, streamed);
  }
  return text.str();
}

std::string PlanBookCsvHeader(bool disclosed) {
  std::string csv = "Line,name";
  for (const PlanFigure& figure : NamedFigures(disclosed)) csv += "," + std::string(figure.name);
  return csv + ",Error" + std::string(kCsvLineEnd);
}

std::string PlanBookCsvRow(int64_t line, std::string_view name, const plan::PlanSummary& summary,
                           bool disclosed) {
  std::string csv = std::to_string(line) + "," + CsvCell(name);
  for (const SummaryColumn& column : SummaryColumns()) {
    csv += ',';
    char text[plan::kLongestFigureText];
    // A null end leaves the cell empty; its comma is already written.
    if (char* end = column.put(text, summary)) csv.append(text, end);
  }
  if (disclosed) {
    for (const PlanFigure& figure : BookDisclosureFigures(summary)) csv += "," + figure.text;
  }
  // The comma opens the Error cell, empty here.
  return csv + "," + std::string(kCsvLineEnd);
}

std::string PlanBookErrorCsvRow(int64_t line, std::string_view problem, bool disclosed) {
  // One comma a figure keeps the problem under Error: 11 summary figures make 13 commas, as in the
  // header, with the name left empty too.
  return std::to_string(line) + "," + std::string(NamedFigures(disclosed).size(), ',') + "," +
         CsvCell(problem) + std::string(kCsvLineEnd);
}

}  // namespace vantrel
