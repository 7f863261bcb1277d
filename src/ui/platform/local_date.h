#pragma once
// Today's date where the user is, for defaults that depend on it.
#include <chrono>

namespace vantrel {

std::chrono::year_month_day LocalToday();

}  // namespace vantrel
