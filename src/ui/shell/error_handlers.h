#pragma once
// The two error windows that take run-time faults.
#include <cstdint>

#include "core/steps.h"
#include "shell/program.h"

namespace vantrel {

// Makes the program's faults go to the handler that ActiveErrorHandler names.
void InstallErrorHandlers(Program& program);
// Reports that the loan will not amortize; the failed step is skipped.
Recovery DataErrorHandler(Program& program);
// Reports printer trouble and waits for a key; the failed step is performed again.
Recovery DeviceErrorHandler(Program& program, int16_t fault);

}  // namespace vantrel
