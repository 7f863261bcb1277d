#pragma once
// The bodies of the five reports, printed after their headers.
#include "shell/program.h"

namespace vantrel {

// Prints the body of report 1 to 5; report 5 has none beyond its header.
void PrintReport(Program& program, int report);

}  // namespace vantrel
