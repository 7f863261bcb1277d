#include <benchmark/benchmark.h>

#include "loan/formulas.h"
#include "loan/schedules.h"
#include "support/typical_loan.h"

namespace vantrel {
namespace {

void RunSchedules(benchmark::State& state, const LoanInput& input) {
  LoanState entered;
  entered.input = input;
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
  RunSchedules(state, testing::TypicalLoan());
}
BENCHMARK(BM_ComputeSchedulesPrincipalsMode);

void BM_ComputeSchedulesMonthlyAmountMode(benchmark::State& state) {
  RunSchedules(state, testing::MonthlyAmountLoan());
}
BENCHMARK(BM_ComputeSchedulesMonthlyAmountMode);

// One power, 1.01^-360, and the steps around it: the payment the form offers.
void BM_ComputePayment(benchmark::State& state) {
  LoanState loan;
  loan.input = testing::TypicalLoan();
  ErrorHandling errors;
  for (auto _ : state) {
    ComputePayment(loan, errors);
    benchmark::DoNotOptimize(loan.input.payment);
  }
}
BENCHMARK(BM_ComputePayment);

}  // namespace
}  // namespace vantrel
