#pragma once
// A book of loans, one a row of a CSV file, each run as the single-loan --summary runs it, on
// worker threads of their own; one summary a row written in the order of the rows.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "books/book_header.h"
#include "books/csv_book.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "loan_entry/loan_fields.h"

namespace vantrel {

// Which field each cell of a row goes to, in the order of the header (none for a cell skipped).
using LoanBookColumns = std::vector<const LoanField*>;

// The loan book's columns with the other names the options give them, or what is wrong with
// the options.
std::optional<std::string> ReadLoanBookNames(const BookHeaderOptions& options, HeaderNames& names);

// The columns a header's cells name, or what is wrong with the header.
std::optional<std::string> ReadLoanBookHeader(const std::vector<std::string>& header,
                                              const HeaderNames& names, LoanBookColumns& columns);

// One row's line as the book writes it, its cells in the columns' order. The library computes
// the rows it is given one by one with it.
BookLine LoanBookLine(const std::vector<std::string>& cells, const LoanBookColumns& columns,
                      int64_t line, LoanBookOutput output);

// Done when every row was summed up; Failed when a row failed (its line in the output says why)
// or the output could not be written; Usage when the file cannot be read or is not CSV, or its
// header names no loan (one line on `err`). The descriptor `in` is read for the path "-".
ExitStatus RunLoanBook(const LoanBookRequest& request, int in, std::ostream& out,
                       std::ostream& err);

}  // namespace vantrel
