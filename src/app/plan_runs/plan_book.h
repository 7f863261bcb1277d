#pragma once
// A book of plans, one a row of a CSV file whose header names its columns like the plan's
// options; each row computed by the ledger, one summary a row written in the order of the rows,
// as --loans runs its rows (batch/csv_book.h).
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "books/book_header.h"
#include "books/csv_book.h"
#include "cli/exit_status.h"
#include "cli/plan_command_line.h"
#include "plan/date_forms.h"
#include "plan/plan_keys.h"

namespace vantrel {

// A column of a book: a plan key, or the plan's name (no key), or a column skipped.
struct PlanBookColumn {
  std::optional<plan::PlanKey> key;
  std::string name;  // as the header writes it
  bool skipped = false;
  // Where its cells hold dates not in ISO form, and their form.
  plan::DatePlace dates = plan::DatePlace::None;
  plan::DateForm date_form = plan::DateForm::Iso;
};

// The plan book's columns (name and the plan's keys) with the other names the options give
// them, or what is wrong with the options.
std::optional<std::string> ReadPlanBookNames(const BookHeaderOptions& options, HeaderNames& names);

// The columns a header's cells name, their dates written in `dates`, or what is wrong with the
// header.
std::optional<std::string> ReadPlanBookHeader(const std::vector<std::string>& header,
                                              const HeaderNames& names, plan::DateForm dates,
                                              std::vector<PlanBookColumn>& columns);

// One row's line as the book writes it, its cells in the columns' order; `start` is the default
// first payment. The library computes the rows it is given one by one with it.
BookLine PlanBookLine(std::vector<std::string> cells, const std::vector<PlanBookColumn>& columns,
                      int64_t line, std::chrono::year_month_day start, PlanBookOutput output);

// Done when every row was computed; Failed when a row failed (its line in the output says why)
// or the output could not be written; Usage when the file cannot be read or is not CSV, or its
// header names a column no plan has or lacks amount, rate or term (one line on `err`). The
// descriptor `in` is read for "-". `today` gives the default start of rows without one.
ExitStatus RunPlanBook(const PlanBookRequest& request, int in, std::ostream& out, std::ostream& err,
                       std::chrono::year_month_day today);

}  // namespace vantrel
