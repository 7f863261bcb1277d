#pragma once
#include <cstdint>

namespace vantrel {

struct PrintState {
  float payment_total = 0;  // the Payment column's sum in the "With Payment" report
  int16_t half_count = 0;   // rows of a two-column table
  int printer_column = 0;   // characters on the current printed line, 0 to 79
};

}  // namespace vantrel
