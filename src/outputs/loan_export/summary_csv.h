#pragma once
// The summary of each loan of a book as one CSV row (RFC 4180, CR LF line ends), with the same
// columns as the JSON members, for spreadsheets.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/csv_cell.h"
#include "loan_export/summary_json.h"

namespace vantrel {

// Line, the summary's columns, then Error.
std::string SummaryCsvHeader();
// A loan's figures, with an empty Error cell, appended to `csv`.
void AppendSummaryCsvRow(std::string& csv, int64_t line, const SummaryFieldList& fields);
// A loan that failed: its line, empty figures and the problem.
std::string ErrorCsvRow(int64_t line, std::string_view problem);

}  // namespace vantrel
