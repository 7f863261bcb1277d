// Any bytes as a book on standard input, the whole book run in memory. The first byte chooses
// the output and the jobs, the first line, --ignore-columns, whether the input's first line is
// --columns's map, and the book: loans, or plans with ISO, MM/DD/YYYY or DD/MM/YYYY dates. The
// run ends with one of its three statuses, every output line is whole, and the error stream has
// at most its one line.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "loan_runs/loan_book.h"
#include "plan_runs/plan_book.h"
#include "support/memory_descriptor.h"

namespace {

bool WholeLines(const std::string& text) {
  return text.empty() || text.back() == '\n';
}

bool AtMostOneLine(const std::string& text) {
  return text.empty() || (text.starts_with("vantrel: ") && text.find('\n') == text.size() - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  std::string_view book(reinterpret_cast<const char*>(data) + 1, size - 1);
  vantrel::BookHeaderOptions header;
  header.ignore_unknown = (choice >> 4 & 1) != 0;
  if ((choice >> 5 & 1) != 0) {
    const std::size_t end = book.find('\n');
    header.columns = book.substr(0, end);
    book.remove_prefix(end == std::string_view::npos ? book.size() : end + 1);
  }
  const bool csv = (choice & 1) != 0;
  const int jobs = 1 + (choice >> 1 & 1);
  const int64_t first_line = 1 + (choice >> 2 & 3);
  const int kind = choice >> 6 & 3;
  const vantrel::testing::MemoryDescriptor in(book);
  std::ostringstream out;
  std::ostringstream err;
  vantrel::ExitStatus status;
  if (kind == 0) {
    vantrel::LoanBookRequest request;
    request.path = "-";
    request.output = csv ? vantrel::LoanBookOutput::Csv : vantrel::LoanBookOutput::JsonLines;
    request.jobs = jobs;
    request.first_line = first_line;
    request.header = header;
    status = vantrel::RunLoanBook(request, in.Get(), out, err);
  } else {
    constexpr vantrel::plan::DateForm kForms[] = {vantrel::plan::DateForm::Iso,
                                                  vantrel::plan::DateForm::MonthDayYear,
                                                  vantrel::plan::DateForm::DayMonthYear};
    vantrel::PlanBookRequest request;
    request.path = "-";
    request.output = csv ? vantrel::PlanBookOutput::Csv : vantrel::PlanBookOutput::JsonLines;
    request.jobs = jobs;
    request.first_line = first_line;
    request.header = header;
    request.dates = kForms[kind - 1];
    status = vantrel::RunPlanBook(request, in.Get(), out, err, std::chrono::year{2026} / 12 / 25);
  }
  switch (status) {
    case vantrel::ExitStatus::Done:
      if (!err.str().empty()) std::abort();
      break;
    case vantrel::ExitStatus::Failed:
    case vantrel::ExitStatus::Usage:
      break;
    default:
      std::abort();
  }
  if (!WholeLines(out.str()) || !AtMostOneLine(err.str())) std::abort();
  return 0;
}
