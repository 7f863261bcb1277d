// One 30-year plan (300,000 at 6.25 % from 2027-02-01) as the engine computes it from its texts,
// and as the library's binding computes it from its options (the command line's parser, then
// the same engine): what a call of vantrel.plan(...) costs beyond the engine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "binding/library_plan.h"
#include "cli/plan_command_line.h"
#include "plan/ledger.h"
#include "plan/scenario_terms.h"

namespace vantrel {
namespace {

using namespace std::chrono;

constexpr year_month_day kToday = 2027y / 1 / 5;

void BM_OnePlanEngine(benchmark::State& state) {
  const std::vector<plan::ScenarioTexts> texts{{"base",
                                                "--vs",
                                                {{plan::PlanKey::Amount, "300000", "--amount"},
                                                 {plan::PlanKey::Rate, "6.25", "--rate"},
                                                 {plan::PlanKey::Term, "30y", "--term"},
                                                 {plan::PlanKey::Start, "2027-02-01", "--start"}}}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(plan::ComputePlan(
        plan::ScenariosOf(texts, plan::FirstOfNextMonth(kToday), kPlanOptionNaming)));
  }
}
BENCHMARK(BM_OnePlanEngine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_OnePlanBinding(benchmark::State& state) {
  const std::vector<ScenarioOptions> options{
      {"", {{"amount", "300000"}, {"rate", "6.25"}, {"term", "30y"}, {"start", "2027-02-01"}}}};
  Refusal refusal;
  for (auto _ : state) benchmark::DoNotOptimize(PlanOfOptions(options, kToday, refusal));
}
BENCHMARK(BM_OnePlanBinding)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
}  // namespace vantrel
