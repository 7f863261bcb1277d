/*
 * Times ComputeSchedules and the plain loop PlainSchedules on the same two loans, then
 * ComputePayment alone. The two Run functions hold the timed loops, and the registered benchmarks
 * only pick the loan for them. Before its timing starts, the plain runner computes the loan both
 * ways and reports an error instead of a time when the results differ.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>

#include "loan/formulas.h"
#include "loan/schedules.h"
#include "plain_schedules.h"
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

bench::PlainLoan PlainLoanOf(const LoanInput& input) {
  // Only the entered values are copied; both schedules and their totals stay zero, which
  // PlainSchedules needs because it adds to the totals.
  bench::PlainLoan loan;
  loan.balance = input.balance;
  loan.monthly_rate = input.monthly_rate;
  loan.payment = input.payment;
  loan.monthly_amount = input.monthly_amount;
  loan.terms = input.terms;
  loan.principals = input.principals;
  return loan;
}

bool SameTables(const AmortizationSchedule& program, const bench::PlainSchedule& plain) {
  // Exact comparison of whole tables, entry 0 and the months past the last payment included;
  // tables of different length, or a NaN in either, count as different.
  const auto same = [](const auto& a, const auto& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  };
  return same(program.month_interest, plain.interest) &&
         same(program.month_principal, plain.principal) &&
         same(program.month_balance, plain.balance) &&
         program.interest_total == plain.interest_total &&
         program.principal_total == plain.principal_total;
}

// The same loan through the plain loop, which must give the program's tables to the bit: the
// floor that ComputeSchedules is measured against in the same run.
void RunPlainSchedules(benchmark::State& state, const LoanInput& input) {
  const bench::PlainLoan entered = PlainLoanOf(input);
  {
    LoanState loan;
    loan.input = input;
    ErrorHandling errors;
    ComputeSchedules(loan, errors);
    bench::PlainLoan plain = entered;
    bench::PlainSchedules(plain);
    if (!SameTables(loan.schedule1, plain.schedule1) ||
        !SameTables(loan.schedule2, plain.schedule2) ||
        loan.schedule2_length != plain.schedule2_length) {
      // SkipWithError only marks the run as failed, so the return is what leaves before the timed
      // loop.
      state.SkipWithError("the plain loop does not give the program's tables");
      return;
    }
  }
  for (auto _ : state) {
    // The copy is timed here as it is in RunSchedules, so both sides of the comparison carry one.
    bench::PlainLoan loan = entered;
    bench::PlainSchedules(loan);
    benchmark::DoNotOptimize(loan.schedule2_length);
    benchmark::ClobberMemory();
  }
}

void BM_PlainSchedulesPrincipalsMode(benchmark::State& state) {
  RunPlainSchedules(state, testing::TypicalLoan());
}
BENCHMARK(BM_PlainSchedulesPrincipalsMode);

void BM_PlainSchedulesMonthlyAmountMode(benchmark::State& state) {
  RunPlainSchedules(state, testing::MonthlyAmountLoan());
}
BENCHMARK(BM_PlainSchedulesMonthlyAmountMode);

// One power, 1.01^-360, and the steps around it: the payment the form offers.
void BM_ComputePayment(benchmark::State& state) {
  // One state serves all iterations, so no copy is timed here, unlike in the schedule benchmarks.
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
