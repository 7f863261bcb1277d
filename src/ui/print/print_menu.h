#pragma once
// The print menu: five reports on the printer, and Esc to leave.
#include <cstdint>

#include "core/steps.h"
#include "loan/loan_state.h"
#include "platform/platform.h"
#include "print/print_state.h"
#include "print/printer_line.h"

namespace vantrel {

// A whole report as a menu key prints it, header first, and the end of its job. For report 1,
// `comparison` is the answer to its question: the comparison header instead of the short one.
void PrintMenuReport(PrinterOutput out, const LoanState& loan, int report, bool comparison);

// The menu window, then PrintMenuLoop. Returns on Esc with its window still open, for the exit
// question to close. Report 1's question shares its choice value with the exit question.
void OpenPrintMenu(Platform& platform, ErrorHandling& errors, const LoanState& loan,
                   PrintState& print, int16_t& exit_choice);
// Prints the report of each menu key until Esc.
void PrintMenuLoop(Platform& platform, ErrorHandling& errors, const LoanState& loan,
                   PrintState& print, int16_t& exit_choice);

}  // namespace vantrel
