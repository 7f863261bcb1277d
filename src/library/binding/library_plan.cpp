/*
 * Makes a plan from options, a file or a text. Options are spelled out as arguments and parsed
 * into a request, a path is put into a request directly, and both go through Requested; a text has
 * its own reader. The three routes keep all periods and report failure through `refusal`.
 */
#include "binding/library_plan.h"

#include <algorithm>
#include <sstream>

#include "plan_runs/plan_run.h"

namespace vantrel {

namespace {

// "--rate-change=6.5:2029-01-01", as the option would be typed.
std::string Argument(const PlanOption& option) {
  // Underscores change in the key alone, and the value stays as given. An option without a value
  // becomes a bare "--key".
  std::string key = option.key;
  std::replace(key.begin(), key.end(), '_', '-');
  return "--" + key + (option.value ? "=" + *option.value : "");
}

std::optional<plan::Plan> Requested(const PlanRequest& request, std::chrono::year_month_day today,
                                    Refusal& refusal) {
  std::ostringstream err;
  std::optional<plan::Plan> plan =
      RequestedPlan(request, plan::KeptPeriods::All, err, today, refusal.status);
  // Whatever was written to `err` is dropped when a plan results.
  if (!plan) refusal.message = MessageOf(err.str());
  return plan;
}

}  // namespace

std::optional<plan::Plan> PlanOfOptions(const std::vector<ScenarioOptions>& scenarios,
                                        std::chrono::year_month_day today, Refusal& refusal) {
  std::vector<std::string> arguments;
  for (const ScenarioOptions& scenario : scenarios) {
    // The first scenario, told by its address, gets no "--vs" and its name goes unused: A and B
    // give A's options, "--vs=B", then B's options.
    if (&scenario != &scenarios.front()) arguments.push_back("--vs=" + scenario.name);
    for (const PlanOption& option : scenario.options) arguments.push_back(Argument(option));
  }
  const std::optional<PlanRequest> request = ParsedPlanRequest(arguments, refusal);
  if (!request) return std::nullopt;
  return Requested(*request, today, refusal);
}

std::optional<plan::Plan> PlanOfFile(const std::string& path, std::chrono::year_month_day today,
                                     Refusal& refusal) {
  PlanRequest request;
  request.file = path;
  return Requested(request, today, refusal);
}

std::optional<plan::Plan> PlanOfText(std::string_view text, std::string_view shown,
                                     std::chrono::year_month_day today, Refusal& refusal) {
  std::ostringstream err;
  // `shown` is escaped before it is passed on, so control characters in it do not go through raw.
  std::optional<plan::Plan> plan =
      PlanOfFileText(text, Printable(shown), plan::KeptPeriods::All, err, today, refusal.status);
  if (!plan) refusal.message = MessageOf(err.str());
  return plan;
}

}  // namespace vantrel
