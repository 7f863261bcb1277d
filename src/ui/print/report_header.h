#pragma once
// What every report prints first: the comparison header of both schedules, or the short header
// of Amortization 1 alone.
#include "loan/loan_state.h"
#include "print/printer_line.h"

namespace vantrel {

// The twelve lines comparing both schedules.
void PrintReportHeader(PrinterOutput out, const LoanState& loan);
// The three lines of Amortization 1 alone, for report 1 without the comparison.
void PrintShortHeader(PrinterOutput out, const LoanState& loan);
// The title line of report 1.
void PrintReport1Title(PrinterOutput out);

}  // namespace vantrel
