#pragma once
// A computed plan as one self-contained HTML page to read, print or send: the loan in words, a
// card per scenario, charts of the balances and of the interest paid, each scenario year by
// year and payment by payment.
#include <cstddef>
#include <string>

#include "plan/plan.h"

namespace vantrel {

// Payment-by-payment tables hold at most this many rows in all, in the scenarios' order, so that
// the page of the largest plan (100 scenarios of 2,600 weekly payments) stays within about 8 MB;
// a scenario past them shows its years alone, and a note says where every payment is.
inline constexpr std::size_t kMostScheduleRows = 20'000;

// A chart's line draws at most about this many points (every payment of 50 years monthly).
inline constexpr std::size_t kMostChartPoints = 600;

// Every figure on the page is one of the plan's cents or a sum of them; the texts that came
// from a plan file, scenario names above all, are escaped.
// With `live_note`, a note before the footer says where the live page is made and gives the
// fragment that opens this plan in it.
std::string PlanPage(const plan::Plan& plan, std::string_view version, bool live_note = false);

// The page's parts, for a page that shows one plan after another (the live page): the style
// sheet with each scenario's colour; the body's sections from the heading to the years tables;
// then the schedules payment by payment and the footer.
std::string PlanPageStyle(const plan::Plan& plan);
std::string PlanPageSummary(const plan::Plan& plan);
std::string PlanPageSchedules(const plan::Plan& plan, std::string_view version);

}  // namespace vantrel
