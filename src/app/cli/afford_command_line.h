#pragma once
// `vantrel afford ...`: the highest price a household can afford, from its income and debts and
// the loan's rate, term, down payment and costs.
#include <ostream>
#include <span>

#include "cli/requests.h"

namespace vantrel {

// Reads `vantrel afford`'s options, the arguments after "afford": an AffordRequest or an
// ExitRequest. Help goes to `out`, a usage problem to `err` as one line.
Request ParseAffordCommandLine(std::span<const char* const> arguments, std::ostream& out,
                               std::ostream& err);

}  // namespace vantrel
