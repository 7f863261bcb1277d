#pragma once
#include <cstdint>

namespace vantrel {

struct PrintState {
  float PaymentTotal = 0;  // the Payment column's sum in the "With Payment" report
  int16_t HalfCount = 0;   // rows of a two-column table
  int printerColumn = 0;   // characters on the current printed line, 0 to 79
};

}  // namespace vantrel
