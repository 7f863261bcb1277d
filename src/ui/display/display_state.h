#pragma once
#include <cstdint>

namespace vantrel {

struct DisplayState {
  int16_t viewer_month = 0;  // the last month printed in the table area
};

}  // namespace vantrel
