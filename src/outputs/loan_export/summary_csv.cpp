#include "loan_export/summary_csv.h"

#include "loan_figures/loan_figures.h"

namespace vantrel {

namespace {

// The columns' names, from a loan of zeros: no figure of it faults.
std::vector<SummaryField> NamedFields() {
  return SummaryFields(LoanFigures{});
}

}  // namespace

std::string SummaryCsvHeader() {
  std::string csv = "Line";
  for (const SummaryField& field : NamedFields()) csv += "," + CsvCell(field.name);
  return csv + ",Error" + std::string(kCsvLineEnd);
}

std::string SummaryCsvRow(int64_t line, const std::vector<SummaryField>& fields) {
  std::string csv = std::to_string(line);
  for (const SummaryField& field : fields) csv += "," + CsvFigureCell(field.text);
  return csv + "," + std::string(kCsvLineEnd);
}

std::string ErrorCsvRow(int64_t line, std::string_view problem) {
  return std::to_string(line) + std::string(NamedFields().size(), ',') + "," + CsvCell(problem) +
         std::string(kCsvLineEnd);
}

}  // namespace vantrel
