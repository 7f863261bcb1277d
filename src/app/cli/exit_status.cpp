/*
 * Maps the program's endings to exit codes and words its error lines; WriteProblem returns its
 * status so that callers can report and end in one expression.
 */
#include "cli/exit_status.h"

namespace vantrel {

int ExitCode(ExitStatus status) {
  return static_cast<int>(status);
}

ExitStatus WriteProblem(std::ostream& err, ExitStatus status, std::string_view problem) {
  err << "vantrel: " << Printable(problem) << '\n';
  return status;
}

std::string RefusalMessage(const plan::TextRefusedAt& refused) {
  return refused.where + " \"" + Excerpt(refused.text) + "\": " + refused.what();
}

}  // namespace vantrel
