#pragma once
// A plan as CSV (RFC 4180, CR LF line ends): one row a period of each scenario, for
// spreadsheets; and a book's plans one summary row each.
#include <cstdint>
#include <string>
#include <string_view>

#include "plan/plan.h"
#include "plan_export/streamed_text.h"

namespace vantrel {

// scenario, then the period columns of export/plan_fields.h.
void WritePlanCsv(const plan::Plan& plan, StreamedText& out);
std::string PlanCsv(const plan::Plan& plan);

// Line, name, the summary's figures, then Error; `disclosed`: the disclosure's figures before
// Error (a book whose columns give costs).
std::string PlanBookCsvHeader(bool disclosed = false);
std::string PlanBookCsvRow(int64_t line, std::string_view name, const plan::PlanSummary& summary,
                           bool disclosed = false);
// A plan that failed: its line, empty figures and the problem.
std::string PlanBookErrorCsvRow(int64_t line, std::string_view problem, bool disclosed = false);

}  // namespace vantrel
