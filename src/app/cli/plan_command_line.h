#pragma once
// `vantrel plan ...`: a plan given as options (the base, then scenarios each after --vs NAME),
// as a TOML file, or a book of plans one a CSV row; and what to write for it.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "plan/plan_keys.h"

namespace vantrel {

enum class PlanOutput { Summary, Schedule, Annual, Csv, Json, Html, Workbook };

struct PlanRequest {
  std::vector<plan::ScenarioTexts> scenarios;  // from the options; empty with a file
  std::optional<std::string> file;             // FILE.toml
  PlanOutput output = PlanOutput::Summary;
  // --output FILE, or --xlsx FILE for the workbook: replaced whole; standard output without.
  std::optional<std::string> output_file;
  bool live = false;  // --live: the page says where the live page is made, and this plan's link
};

enum class PlanBookOutput { JsonLines, Csv };

// --plans: one plan a row of a CSV file whose header names the columns like the options.
struct PlanBookRequest {
  std::string path;  // "-" for standard input
  PlanBookOutput output = PlanBookOutput::JsonLines;
  int jobs = 1;
  int64_t first_line = 1;
};

struct PlanCommandLine {
  enum class Run { Plan, Book, Exit };
  Run run = Run::Exit;
  ExitStatus exit_status = ExitStatus::Done;  // with Run::Exit
  PlanRequest plan;
  PlanBookRequest book;
};

// Reads `vantrel plan`'s options (argv[1] is "plan"). Help goes to `out`, a usage problem to
// `err` as one line.
PlanCommandLine ParsePlanCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err);

}  // namespace vantrel
