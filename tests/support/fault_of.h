#pragma once
// The fault number a call raises, or 0 when it raises none.
#include <cstdint>

#include "core/fault.h"

namespace vantrel::testing {

template <class Call>
int16_t FaultOf(Call&& call) {
  try {
    call();
  } catch (const Fault& fault) {
    return fault.number;
  }
  return 0;
}

}  // namespace vantrel::testing
