#pragma once
// The plan's figures as text: cents with two decimals (plain for files, grouped for people), a
// rate as its exact decimal, a date in ISO form. Every output of a plan writes them this way.
#include <chrono>
#include <cstddef>
#include <string>

#include "plan/plan_terms.h"

namespace vantrel::plan {

// "1847.15", "-0.05", "0.00": for CSV and JSON.
std::string CentsText(Cents cents);
// "1,847.15", "-300,000.00": for people.
std::string GroupedCentsText(Cents cents);
// At least two decimals, more where the rate has them: {625, 2} "6.25", {6, 0} "6.00",
// {61250, 4} "6.125".
std::string RateText(DecimalRate rate);
// A disclosed percentage (an APR, a TIP) with its three decimals always: {6500, 3} "6.500".
std::string ThreeDecimalsText(DecimalRate rate);
// "2027-01-01".
std::string IsoDateText(std::chrono::year_month_day date);

// The same texts written in place, for writers that put them straight into their output: each
// writes at most kLongestFigureText characters from `out` and returns the end of what it wrote.
inline constexpr std::size_t kLongestFigureText = 32;
char* PutCentsText(char* out, Cents cents);
char* PutRateText(char* out, DecimalRate rate);
char* PutIsoDateText(char* out, std::chrono::year_month_day date);

}  // namespace vantrel::plan
