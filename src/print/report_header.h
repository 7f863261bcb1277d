#pragma once
// What every report prints first: the comparison header of both schedules, or the short header
// of Amortization 1 alone.
#include "shell/program.h"

namespace vantrel {

// The twelve lines comparing both schedules.
void PrintReportHeader(Program& program);
// The three lines of Amortization 1 alone, for report 1 without the comparison.
void PrintShortHeader(Program& program);
// The title line of report 1.
void PrintReport1Title(Program& program);

}  // namespace vantrel
