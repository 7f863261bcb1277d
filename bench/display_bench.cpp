#include <benchmark/benchmark.h>

#include <cstdint>

#include "display/schedule_viewer.h"
#include "display/table_row.h"
#include "loan/schedules.h"
#include "platform/screen.h"
#include "support/typical_loan.h"

namespace vantrel {
namespace {

// The typical loan computed: with its one principal Amortization 2 has 180 payments, 15 pages.
LoanState TypicalSchedules() {
  LoanState loan;
  loan.input = testing::TypicalLoan();
  ErrorHandling errors;
  ComputeSchedules(loan, errors);
  return loan;
}

// One page turn of the viewer: twelve rows into the table area, each one past the first page
// scrolling the area up a row, as every page after the first does.
void BM_TablePageOfTwelveRows(benchmark::State& state) {
  const LoanState loan = TypicalSchedules();
  TextScreen screen;
  SetPrintArea(screen, kTableTop, kTableBottom);
  int16_t month = 0;
  for (auto _ : state) {
    for (int row = 0; row < kPageMonths; ++row) {
      month = static_cast<int16_t>(month % 180 + 1);
      PrintTableRow(screen, loan, month);
    }
    benchmark::DoNotOptimize(screen.cells);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TablePageOfTwelveRows);

}  // namespace
}  // namespace vantrel
