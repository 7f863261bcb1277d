#pragma once
// What a command line asks for, one request of each kind, as the runs read them.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/book_options.h"
#include "cli/exit_status.h"
#include "loan_entry/loan_fields.h"
#include "plan/afford_terms.h"
#include "plan/date_forms.h"
#include "plan/plan_keys.h"
#include "platform/printer_destinations.h"

namespace vantrel {

// Nothing more to do: Done after --help and --version, Failed when they could not be written,
// Usage after a usage error.
struct ExitRequest {
  ExitStatus status = ExitStatus::Done;
};

// The interactive program, printing to `printer`.
struct ScreensRequest {
  std::string printer{kDefaultPrinterPath};  // a path, or "|COMMAND" for a spooler
};

enum class BatchOutput { Report, Csv, Summary, Html };

// One loan without the screens.
struct BatchRequest {
  BatchOutput output = BatchOutput::Report;
  int report = 0;           // 1 to 5 with BatchOutput::Report
  bool comparison = false;  // the answer to report 1's question
  LoanTexts loan;
  std::optional<std::string> printer;      // --printer DEST; without it the report goes to `out`
  std::optional<std::string> output_file;  // --output FILE: the page goes there, not to `out`
};

enum class LoanBookOutput { JsonLines, Csv };

// --loans: a file of loans, one a row, each run as a BatchRequest with --summary.
struct LoanBookRequest {
  std::string path;  // "-" for standard input
  LoanBookOutput output = LoanBookOutput::JsonLines;
  int jobs = 1;            // loans computed at the same time
  int64_t first_line = 1;  // the number of the input's first line, its header
  BookHeaderOptions header;
};

enum class PlanOutput { Summary, Schedule, Annual, Csv, Json, Html, Workbook };

// `vantrel plan`: a plan given as options (the base, then scenarios each after --vs NAME) or as
// a TOML file, and what to write for it.
struct PlanRequest {
  std::vector<plan::ScenarioTexts> scenarios;  // from the options; empty with a file
  std::optional<std::string> file;             // FILE.toml
  PlanOutput output = PlanOutput::Summary;
  // --output FILE, or --xlsx FILE for the workbook: replaced whole; standard output without.
  std::optional<std::string> output_file;
  bool live = false;  // --live: the page says where the live page is made, and this plan's link
};

enum class PlanBookOutput { JsonLines, Csv };

// `vantrel plan --plans`: one plan a row of a CSV file whose header names the columns like the
// options.
struct PlanBookRequest {
  std::string path;  // "-" for standard input
  PlanBookOutput output = PlanBookOutput::JsonLines;
  int jobs = 1;
  int64_t first_line = 1;
  BookHeaderOptions header;
  plan::DateForm dates = plan::DateForm::Iso;  // --date-format: how its date cells are written
};

// `vantrel afford`: the household's and the loan's texts, and whether to write JSON.
struct AffordRequest {
  std::vector<plan::AffordText> texts;
  bool json = false;
};

using Request = std::variant<ExitRequest, ScreensRequest, BatchRequest, LoanBookRequest,
                             PlanRequest, PlanBookRequest, AffordRequest>;

}  // namespace vantrel
