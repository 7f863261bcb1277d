/*
 * Throws the Fault by value; RunStep catches it by const reference.
 */
#include "core/fault.h"

namespace vantrel {

void RaiseFault(int16_t number) {
  throw Fault(number);
}

}  // namespace vantrel
