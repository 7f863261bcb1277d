/*
 * Computes a book held in memory in two stages. The header is read once, on the calling thread,
 * and a refusal there returns before any row is computed. LinesOf then shares the rows among
 * threads, which read the same columns and settings, so the row functions must not change them.
 * Each result is stored under its row's index, so the order does not depend on which thread
 * finishes first.
 */
#include "binding/library_books.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <sstream>
#include <thread>

#include "loan_runs/loan_book.h"
#include "plan/scenario_terms.h"
#include "plan_runs/plan_book.h"

namespace vantrel {

namespace {

// The header's refusal as the book writes it.
std::nullopt_t HeaderRefused(int64_t line, const std::string& problem, Refusal& refusal) {
  // The problem is written to a string stream, so the message is taken from the very text that
  // WriteProblem produces.
  std::ostringstream err;
  refusal.status = WriteProblem(err, ExitStatus::Usage, book_detail::LineProblem(line, problem));
  refusal.message = MessageOf(err.str());
  return std::nullopt;
}

// `line_of(row index)` for every row, the rows taken in turn by `jobs` threads.
template <class LineOf>
std::vector<BookLine> LinesOf(std::size_t rows, int jobs, const LineOf& line_of) {
  std::vector<BookLine> lines(rows);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to one thread, and a slow row does not hold up the
    // others.
    for (std::size_t i = next++; i < rows; i = next++) lines[i] = line_of(i);
  };
  // A job count below 1 counts as 1, and there are no more threads than rows: 8 jobs for 3 rows
  // give 3, two started here and the calling one.
  const std::size_t threads =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), rows);
  std::vector<std::jthread> workers;
  for (std::size_t i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  return lines;
}

}  // namespace

std::optional<std::vector<BookLine>> PlanBookLines(const BookRows& book, int jobs,
                                                   std::chrono::year_month_day today,
                                                   PlanBookOutput output, Refusal& refusal) {
  HeaderNames names;
  ReadPlanBookNames({}, names);
  std::vector<PlanBookColumn> columns;
  if (const auto problem = ReadPlanBookHeader(book.header, names, plan::DateForm::Iso, columns)) {
    return HeaderRefused(book.header_line, *problem, refusal);
  }
  // Worked out once, so all rows of the book share one start.
  const std::chrono::year_month_day start = plan::FirstOfNextMonth(today);
  return LinesOf(book.rows.size(), jobs, [&](std::size_t i) {
    return PlanBookLine(book.rows[i], columns, book.header_line + 1 + static_cast<int64_t>(i),
                        start, output);
  });
}

std::optional<std::vector<BookLine>> LoanBookLines(const BookRows& book, int jobs,
                                                   LoanBookOutput output, Refusal& refusal) {
  HeaderNames names;
  ReadLoanBookNames({}, names);
  LoanBookColumns columns;
  if (const auto problem = ReadLoanBookHeader(book.header, names, columns)) {
    return HeaderRefused(book.header_line, *problem, refusal);
  }
  return LinesOf(book.rows.size(), jobs, [&](std::size_t i) {
    return LoanBookLine(book.rows[i], columns, book.header_line + 1 + static_cast<int64_t>(i),
                        output);
  });
}

}  // namespace vantrel
