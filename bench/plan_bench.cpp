// The plan's ledger over 100,000 generated 30-year monthly plans (a third plain, a third with
// extras and lump sums, a third with rate changes), each computed and written as a summary line,
// against the floor: a plain loop over the same cents recurrence (interest rounded half up,
// scheduled principal, a capped extra) with the payment given, in the same run. And the exact
// payments those plans needed, timed alone, for their share of the ledger's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "plan/annuity_payment.h"
#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan/periodic_rate.h"

namespace vantrel::plan {
namespace {

using namespace std::chrono;

constexpr int kPlans = 100'000;

// 0 to n − 1.
int Draw(std::mt19937_64& random, int n) {
  return static_cast<int>(random() % static_cast<unsigned>(n));
}

DecimalRate RandomRate(std::mt19937_64& random) {
  // 2.000 to 9.999 %, with two or three decimals.
  if (Draw(random, 2) == 0) return {200 + Draw(random, 800), 2};
  return {2000 + Draw(random, 8000), 3};
}

std::vector<PlanTerms> GeneratedPlans() {
  std::mt19937_64 random(22);
  std::vector<PlanTerms> plans;
  plans.reserve(kPlans);
  for (int i = 0; i < kPlans; ++i) {
    PlanTerms terms;
    terms.amount = 2'000'000 + Draw(random, 98'000'000);
    terms.rate = RandomRate(random);
    terms.term_periods = 360;
    terms.start = year{2027 + Draw(random, 10)} / (1 + Draw(random, 12)) / (1 + Draw(random, 28));
    const year_month_day start = terms.start;
    if (i % 3 == 1) {
      terms.extras.push_back({5'000 + Draw(random, 50'000), std::nullopt, std::nullopt});
      if (Draw(random, 2) == 0) terms.yearly_extras.push_back({500'000, month{12}});
      for (int lump = 0; lump < 1 + Draw(random, 2); ++lump) {
        terms.lump_sums.push_back(
            {100'000 + Draw(random, 2'000'000), sys_days(start) + days(Draw(random, 365 * 20))});
      }
    } else if (i % 3 == 2) {
      DecimalRate previous = terms.rate;
      for (int change = 0; change < 1 + Draw(random, 3); ++change) {
        DecimalRate rate = RandomRate(random);
        if (rate == previous) rate.digits += 1;
        terms.rate_changes.push_back(
            {rate, sys_days(start) + days(365 * (change + 1) * 5 + Draw(random, 300))});
        previous = rate;
      }
    }
    plans.push_back(terms);
  }
  return plans;
}

const std::vector<PlanTerms>& Plans() {
  static const std::vector<PlanTerms> plans = GeneratedPlans();
  return plans;
}

void SummaryLine(const ScenarioPlan& plan, std::string& line) {
  const PlanSummary& summary = plan.summary;
  line.clear();
  line += std::to_string(summary.payments);
  line += ',';
  line += IsoDateText(summary.payoff_date);
  line += ',';
  line += CentsText(summary.payment);
  line += ',';
  line += CentsText(summary.total_interest);
  line += ',';
  line += CentsText(summary.total_paid);
  line += ',';
  line += CentsText(summary.total_outlay);
  line += '\n';
}

void BM_PlanLedger(benchmark::State& state) {
  const std::vector<PlanTerms>& plans = Plans();
  std::string line;
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const PlanTerms& terms : plans) {
      SummaryLine(ComputeScenario({"", terms}), line);
      bytes += line.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kPlans);
}
BENCHMARK(BM_PlanLedger)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// What the floor needs of each plan, prepared outside the timing: the payment, the first rate
// as a fraction, the recurring extra.
struct FloorPlan {
  Cents amount;
  Cents payment;
  RateFraction rate;
  Cents extra;
};

std::vector<FloorPlan> FloorPlans() {
  std::vector<FloorPlan> floor;
  for (const PlanTerms& terms : Plans()) {
    floor.push_back({terms.amount, AnnuityPayment(terms.amount, PeriodicRate(terms.rate, 12), 360),
                     PeriodicRate(terms.rate, 12),
                     terms.extras.empty() ? 0 : terms.extras.front().amount});
  }
  return floor;
}

void BM_CentsFloor(benchmark::State& state) {
  const std::vector<FloorPlan> plans = FloorPlans();
  Cents checksum = 0;
  for (auto _ : state) {
    for (const FloorPlan& plan : plans) {
      Cents balance = plan.amount;
      Cents total_interest = 0;
      for (int n = 1; n <= 360 && balance > 0; ++n) {
        const __int128 product = static_cast<__int128>(balance) * plan.rate.numerator;
        const Cents interest =
            static_cast<Cents>((2 * product + plan.rate.denominator) / (2 * plan.rate.denominator));
        Cents principal = n == 360 ? balance : plan.payment - interest;
        if (principal > balance) principal = balance;
        balance -= principal;
        balance -= plan.extra < balance ? plan.extra : balance;
        total_interest += interest;
      }
      checksum += total_interest;
    }
    benchmark::DoNotOptimize(checksum);
  }
  state.SetItemsProcessed(state.iterations() * kPlans);
}
BENCHMARK(BM_CentsFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Every payment the ledger computed for the plans: the first one, and one at each rate change,
// for the opening balance and the new rate over the periods left.
struct PaymentCall {
  Cents balance;
  RateFraction rate;
  int periods;
};

std::vector<PaymentCall> PaymentCalls() {
  std::vector<PaymentCall> calls;
  for (const PlanTerms& terms : Plans()) {
    const ScenarioPlan plan = ComputeScenario({"", terms});
    for (const PlanPeriod& period : plan.periods) {
      if (period.n == 1 ||
          !(period.rate == plan.periods[static_cast<std::size_t>(period.n - 2)].rate)) {
        calls.push_back(
            {period.opening_balance, PeriodicRate(period.rate, 12), 360 - period.n + 1});
      }
    }
  }
  return calls;
}

void BM_ExactPayments(benchmark::State& state) {
  const std::vector<PaymentCall> calls = PaymentCalls();
  Cents checksum = 0;
  for (auto _ : state) {
    for (const PaymentCall& call : calls) {
      checksum += AnnuityPayment(call.balance, call.rate, call.periods);
    }
    benchmark::DoNotOptimize(checksum);
  }
  state.counters["payments"] = static_cast<double>(calls.size());
  state.SetItemsProcessed(state.iterations() * kPlans);
}
BENCHMARK(BM_ExactPayments)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The same payments in GMP's integers alone, without the double-precision estimate.
void BM_ExactPaymentsInIntegers(benchmark::State& state) {
  const std::vector<PaymentCall> calls = PaymentCalls();
  Cents checksum = 0;
  for (auto _ : state) {
    for (const PaymentCall& call : calls) {
      checksum += ExactAnnuityPayment(call.balance, call.rate, call.periods);
    }
    benchmark::DoNotOptimize(checksum);
  }
  state.SetItemsProcessed(state.iterations() * kPlans);
}
BENCHMARK(BM_ExactPaymentsInIntegers)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
}  // namespace vantrel::plan
