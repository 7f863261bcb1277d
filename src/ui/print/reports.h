#pragma once
// The bodies of the five reports, printed after their headers.
#include "loan/loan_state.h"
#include "print/printer_line.h"

namespace vantrel {

// Prints the body of report 1 to 5; report 5 has none beyond its header.
void PrintReport(PrinterOutput out, const LoanState& loan, int report);

}  // namespace vantrel
