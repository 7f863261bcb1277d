#pragma once
// Books given as rows of cells rather than as a CSV file: each row computed as --plans and
// --loans compute theirs, on threads of their own, the lines in the rows' order.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "binding/parsed_options.h"
#include "books/csv_book.h"
#include "cli/command_line.h"
#include "cli/plan_command_line.h"

namespace vantrel {

// Rows under one header, each of as many cells; `header_line` numbers the header as
// --first-line does, the rows following it one a line.
struct BookRows {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  int64_t header_line = 1;
};

// Each row's line on `jobs` threads (1: on the calling one). Nothing when the header is refused,
// as the book refuses it (Usage, its line named).
std::optional<std::vector<BookLine>> PlanBookLines(const BookRows& book, int jobs,
                                                   std::chrono::year_month_day today,
                                                   PlanBookOutput output, Refusal& refusal);
std::optional<std::vector<BookLine>> LoanBookLines(const BookRows& book, int jobs,
                                                   LoanBookOutput output, Refusal& refusal);

}  // namespace vantrel
