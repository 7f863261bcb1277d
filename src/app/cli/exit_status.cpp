#include "cli/exit_status.h"

namespace vantrel {

int ExitCode(ExitStatus status) {
  return static_cast<int>(status);
}

ExitStatus WriteProblem(std::ostream& err, ExitStatus status, std::string_view problem) {
  err << "vantrel: " << Printable(problem) << '\n';
  return status;
}

}  // namespace vantrel
