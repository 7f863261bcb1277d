// Any bytes as a loan book on standard input (the first byte chooses the output and the jobs),
// the whole book run in memory: the run ends with one of its three statuses, every output line
// is whole, and the error stream has at most its one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "loan_runs/loan_book.h"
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
  vantrel::LoanBookRequest request;
  request.path = "-";
  request.output =
      (data[0] & 1) != 0 ? vantrel::LoanBookOutput::Csv : vantrel::LoanBookOutput::JsonLines;
  request.jobs = 1 + ((data[0] >> 1) & 1);
  request.first_line = 1 + ((data[0] >> 2) & 3);
  const vantrel::testing::MemoryDescriptor in(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::ostringstream out;
  std::ostringstream err;
  const vantrel::ExitStatus status = vantrel::RunLoanBook(request, in.Get(), out, err);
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
