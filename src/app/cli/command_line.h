#pragma once
// The command line, read before the screen is touched: the printer of the interactive program,
// or a loan given as the texts of its fields and what to write for it without the screens, or a
// book of loans.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/plan_command_line.h"
#include "loan_entry/entry_checks.h"
#include "loan_entry/loan_fields.h"
#include "platform/printer_destinations.h"

namespace vantrel {

// A book's --jobs (default: the online processors, at most 1024) and --first-line (default 1)
// from their texts where given; the problem with one of them, as the usage error says it.
std::optional<std::string> ReadBookPlace(const std::optional<std::string>& jobs_text,
                                         const std::optional<std::string>& first_line_text,
                                         int& jobs, int64_t& first_line);

enum class BatchOutput { Report, Csv, Summary, Html };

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
};

struct CommandLine {
  enum class Run {
    Screens,   // the interactive program, printing to `printer`
    Batch,     // `batch` without the screens
    LoanBook,  // `loan_book` without the screens
    Plan,      // `vantrel plan`: `plan`, run as its `run` says
    Exit,      // nothing more to do: end with `exit_status`
  };
  Run run = Run::Screens;
  // With Run::Exit: Done after --help and --version, Failed when they could not be written,
  // Usage after a usage error.
  ExitStatus exit_status = ExitStatus::Done;
  std::string printer{kDefaultPrinterPath};  // a path, or "|COMMAND" for a spooler
  BatchRequest batch;
  LoanBookRequest loan_book;
  PlanCommandLine plan;
};

// What --help or --version writes, standing anywhere among the options (the first of them
// answers; not in `vantrel plan`, which has its own): the option without its dashes and the
// text. For main to write before it makes any stream.
struct HelpOrVersionAnswer {
  std::string_view option;
  std::string_view text;
};
std::optional<HelpOrVersionAnswer> HelpOrVersionOf(int argc, const char* const* argv);
// The problem when that text could not be written to standard output.
std::string UnwrittenAnswerProblem(const HelpOrVersionAnswer& answer);

// Reads the options; --name VALUE and --name=VALUE alike, each option at most once. Help and
// version go to `out`; a usage problem goes to `err` as one line.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace vantrel
