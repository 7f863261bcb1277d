#pragma once
// Counts and lengths of time in the pages' words: "1 payment", "4 years 7 months".
#include <string>
#include <string_view>

namespace vantrel {

// The count and its unit, plural unless the count is 1: "1 year", "3 months".
std::string Plural(long count, std::string_view unit);
// Months in years and months: "3 months", "2 years", "4 years 7 months".
std::string DurationWords(long months);

}  // namespace vantrel
