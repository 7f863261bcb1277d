/*
 * Calls `handle` without testing it: RunStep has already rethrown when it is empty.
 */
#include "core/steps.h"

namespace vantrel {

bool RepeatAfterFault(ErrorHandling& errors, int16_t fault) {
  return errors.handle(errors.active_error_handler, fault) == Recovery::RepeatStep;
}

}  // namespace vantrel
