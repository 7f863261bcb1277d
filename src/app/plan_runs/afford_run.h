#pragma once
// `vantrel afford`: the request's texts read into terms, the highest price computed and written
// as text or JSON.
#include <ostream>

#include "cli/exit_status.h"
#include "cli/requests.h"

namespace vantrel {

// Done; Usage when a text is refused or a needed one left out; Failed when no loan fits the
// ratios or the output could not be written (one line on `err` each time).
ExitStatus RunAfford(const AffordRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vantrel
