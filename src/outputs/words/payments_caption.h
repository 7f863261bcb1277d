#pragma once
// The top caption of a totals window, which the page's totals repeat.
#include <cstdint>
#include <string>

namespace vantrel {

// The count of payments, then " Payments".
std::string PaymentsCaption(int16_t payments);

}  // namespace vantrel
