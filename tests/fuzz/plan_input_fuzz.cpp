// Any plan file, or any command line after `vantrel plan`: read, resolved into scenarios and
// computed by the ledger; a refusal is the only way out other than a plan, never a crash or
// another exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/plan_command_line.h"
#include "fuzz_arguments.h"
#include "plan/ledger.h"
#include "plan/plan_file.h"
#include "plan/scenario_terms.h"

namespace {

const std::chrono::year_month_day kToday = std::chrono::year{2026} / 12 / 25;

// A refinance's net savings are the interest and PMI the base pays from the new loan's first
// period less the scenario's, less the costs.
void CheckRefinance(const vantrel::plan::ScenarioPlan& base,
                    const vantrel::plan::ScenarioPlan& computed) {
  const vantrel::plan::RefinanceSummary& refinance = *computed.summary.refinance;
  vantrel::plan::Cents saved = -refinance.costs;
  for (const vantrel::plan::PlanPeriod& period : base.periods) {
    if (period.n >= refinance.period) saved += period.interest + period.pmi;
  }
  for (const vantrel::plan::PlanPeriod& period : computed.periods) {
    if (period.n >= refinance.period) saved -= period.interest + period.pmi;
  }
  if (saved != refinance.net_savings) std::abort();
  if (refinance.break_even_date && *refinance.break_even_date < refinance.date) std::abort();
}

void Compute(const std::vector<vantrel::plan::ScenarioTexts>& texts,
             const vantrel::plan::KeyNaming& naming) {
  const vantrel::plan::Plan plan = vantrel::plan::ComputePlan(
      vantrel::plan::ScenariosOf(texts, vantrel::plan::FirstOfNextMonth(kToday), naming));
  for (const vantrel::plan::ScenarioPlan& computed : plan.scenarios) {
    if (computed.periods.empty() || computed.periods.back().balance != 0) std::abort();
    // Each payment change is its period's scheduled payment, in the order of the periods.
    int after = 1;
    for (const vantrel::plan::PaymentChange& change : computed.summary.payment_changes) {
      if (change.n <= after || change.n > static_cast<int>(computed.periods.size())) std::abort();
      const vantrel::plan::PlanPeriod& period = computed.periods[change.n - 1];
      if (change.payment != period.interest + period.principal) std::abort();
      after = change.n;
    }
    // Each reset of an adjustable rate is its period's rate, in the order of the periods.
    after = 0;
    for (const vantrel::plan::RateReset& reset : computed.summary.rate_path) {
      if (reset.n <= after || reset.n > static_cast<int>(computed.periods.size())) std::abort();
      const vantrel::plan::PlanPeriod& period = computed.periods[reset.n - 1];
      if (!(reset.rate == period.rate) || reset.date != period.date) std::abort();
      if (reset.payment > computed.summary.max_payment) std::abort();
      after = reset.n;
    }
    if (computed.summary.refinance) CheckRefinance(plan.scenarios.front(), computed);
  }
}

// The input's pieces between NUL bytes as the arguments after "vantrel plan".
void CommandLine(std::string_view text) {
  const std::vector<std::string> pieces = ArgumentsOf(text);
  std::vector<const char*> argv;
  for (const std::string& piece : pieces) argv.push_back(piece.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const vantrel::Request request = vantrel::ParsePlanCommandLine(argv, out, err);
  const auto* plan = std::get_if<vantrel::PlanRequest>(&request);
  if (plan != nullptr && !plan->file) Compute(plan->scenarios, vantrel::kPlanOptionNaming);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if (data[0] & 1) {
      Compute(vantrel::plan::PlanFileTexts(text, "plan.toml"),
              {vantrel::plan::KeyName, "plan.toml: "});
    } else {
      CommandLine(text);
    }
  } catch (const vantrel::plan::PlanRefused&) {
    // TextRefusedAt too: what a user is told, the run ends with status 2 or 1
  }
  return 0;
}
