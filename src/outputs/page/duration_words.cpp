/*
 * Splits a count of months into whole years and a remainder and leaves out a zero part, though 0
 * gives "0 months".
 */
#include "page/duration_words.h"

namespace vantrel {

std::string Plural(long count, std::string_view unit) {
  return std::to_string(count) + " " + std::string(unit) + (count == 1 ? "" : "s");
}

std::string DurationWords(long months) {
  const long years = months / 12;
  const long rest = months % 12;
  if (years == 0) return Plural(rest, "month");
  return Plural(years, "year") + (rest == 0 ? "" : " " + Plural(rest, "month"));
}

}  // namespace vantrel
