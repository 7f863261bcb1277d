// Writes what the command line writes for generated loans: reports 1 to 5, the summary and the
// CSV of each, with the exit status and the error line. Two builds that compute alike write the
// same bytes. Usage: agreement_outputs SEED FIRST COUNT
#include <charconv>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "agreement/generated_loans.h"
#include "cli/command_line.h"
#include "loan_runs/batch_run.h"

namespace {

bool ReadNumber(std::string_view text, uint64_t& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

// One command line run in this process as the program runs it, and its record: the options, the
// status, and the lengths and bytes of standard output and standard error.
void WriteRun(std::ostream& record, uint64_t index, const std::vector<std::string>& options) {
  std::vector<const char*> argv{"vantrel"};
  for (const std::string& option : options) argv.push_back(option.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const vantrel::CommandLine line =
      vantrel::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  const int status = line.run == vantrel::CommandLine::Run::Batch
                         ? vantrel::ExitCode(vantrel::RunBatch(line.batch, out, err))
                         : vantrel::ExitCode(line.exit_status);
  record << "== loan " << index << ':';
  for (const std::string& option : options) record << " [" << option << ']';
  record << "\nstatus " << status << "\nout " << out.str().size() << '\n'
         << out.str() << "\nerr " << err.str().size() << '\n'
         << err.str() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 0;
  uint64_t first = 0;
  uint64_t count = 0;
  if (argc != 4 || !ReadNumber(argv[1], seed) || !ReadNumber(argv[2], first) ||
      !ReadNumber(argv[3], count)) {
    std::cerr << "usage: agreement_outputs SEED FIRST COUNT\n";
    return 2;
  }
  for (uint64_t index = first; index < first + count; ++index) {
    const std::vector<std::string> loan = vantrel::testing::GeneratedLoan(seed, index);
    const auto run = [&](std::vector<std::string> output) {
      output.insert(output.end(), loan.begin(), loan.end());
      WriteRun(std::cout, index, output);
    };
    for (int report = 1; report <= 5; ++report) run({"--report", std::to_string(report)});
    // Report 1 again with the comparison in its header.
    run({"--report", "1", "--comparison"});
    run({"--summary"});
    run({"--csv"});
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}
