#pragma once
// The loan as one self-contained HTML page to read, print or send: the loan as typed and as the
// form stored it, both totals windows' figures, charts of both balances and of the interest
// paid, and both schedules month by month.
#include <string>

#include "loan_figures/loan_figures.h"

namespace vantrel {

// The page of a loan's figures, typed as their texts: every figure is a money text of the totals
// windows or an amount as the schedule table rounds it. FinalPayment2 and RegularPayment, which
// no window shows, throw Fault(6) beyond the range of a single.
std::string LoanPage(const LoanFigures& figures);

}  // namespace vantrel
