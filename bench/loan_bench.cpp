#include <benchmark/benchmark.h>

#include "loan/formulas.h"
#include "loan/schedules.h"

namespace vantrel {
namespace {

// 100000 over 360 months at 12 percent with the computed payment, as the form leaves it.
LoanState ThirtyYearLoan(int16_t principals, float monthly_amount) {
  LoanState loan;
  loan.input.balance = 100000;
  loan.input.terms = 360;
  loan.input.monthly_rate = MonthlyRateFor(12);
  loan.input.principals = principals;
  loan.input.monthly_amount = monthly_amount;
  ErrorHandling errors;
  ComputePayment(loan, errors);
  return loan;
}

void RunSchedules(benchmark::State& state, const LoanState& entered) {
  ErrorHandling errors;
  for (auto _ : state) {
    // The totals accumulate from the reset state, so each run starts from a copy of it.
    LoanState loan = entered;
    ComputeSchedules(loan, errors);
    benchmark::DoNotOptimize(loan.schedule2_length);
    benchmark::ClobberMemory();
  }
}

void BM_ComputeSchedulesPrincipalsMode(benchmark::State& state) {
  RunSchedules(state, ThirtyYearLoan(1, 0));
}
BENCHMARK(BM_ComputeSchedulesPrincipalsMode);

void BM_ComputeSchedulesMonthlyAmountMode(benchmark::State& state) {
  RunSchedules(state, ThirtyYearLoan(0, 100));
}
BENCHMARK(BM_ComputeSchedulesMonthlyAmountMode);

}  // namespace
}  // namespace vantrel
