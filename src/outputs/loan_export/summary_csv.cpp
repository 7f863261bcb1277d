/*
 * Writes a loan book's summary as CSV: a header, a row of figures for a loan, or a row with its
 * problem. The header and the error row both take their columns from SummaryFields, so they follow
 * its list.
 */
#include "loan_export/summary_csv.h"

#include <charconv>
#include <iterator>

#include "loan_figures/loan_figures.h"

namespace vantrel {

namespace {

// The columns' names, from a loan of zeros: no figure of it faults.
SummaryFieldList NamedFields() {
  return SummaryFields(LoanFigures{});
}

}  // namespace

std::string SummaryCsvHeader() {
  std::string csv = "Line";
  for (const SummaryField& field : NamedFields()) csv += "," + CsvCell(field.name);
  return csv + ",Error" + std::string(kCsvLineEnd);
}

void AppendSummaryCsvRow(std::string& csv, int64_t line, const SummaryFieldList& fields) {
  char number[24];
  csv.append(number, std::to_chars(std::begin(number), std::end(number), line).ptr);
  for (const SummaryField& field : fields) {
    csv += ',';
    char text[kFigureTextBytes];
    csv += CsvFigureCell(std::string_view(text, PutFigureText(text, field)));
  }
  csv += ',';
  csv += kCsvLineEnd;
}

std::string ErrorCsvRow(int64_t line, std::string_view problem) {
  return std::to_string(line) + std::string(NamedFields().size(), ',') + "," + CsvCell(problem) +
         std::string(kCsvLineEnd);
}

}  // namespace vantrel
