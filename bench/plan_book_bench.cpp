// `vantrel plan --plans` as a whole over 100,000 generated 30-year monthly plans (a third plain, a
// third with extras and lump sums, a third with rate changes): the book read from CSV text, each
// row's texts read and resolved, its ledger computed and its summary written as a JSON line, on
// one job. BM_CentsFloor (plan_bench.cpp), run beside it, is the floor it is measured against.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>

#include "plan/cents_text.h"
#include "plan_runs/plan_book.h"
#include "support/memory_descriptor.h"

namespace vantrel {
namespace {

using namespace std::chrono;

constexpr int kBookPlans = 100'000;

int Draw(std::mt19937_64& random, int n) {
  return static_cast<int>(random() % static_cast<unsigned>(n));
}

std::string RateText(std::mt19937_64& random) {
  // 2.00 to 9.99 %, or 2.000 to 9.999 %.
  if (Draw(random, 2) == 0) return plan::RateText({200 + Draw(random, 800), 2});
  return plan::RateText({2000 + Draw(random, 8000), 3});
}

std::string GeneratedBook() {
  std::mt19937_64 random(22);
  std::string book = "amount,rate,term,start,extra,yearly,lump,rate_change\n";
  for (int i = 0; i < kBookPlans; ++i) {
    const year_month_day start =
        year{2027 + Draw(random, 10)} / (1 + Draw(random, 12)) / (1 + Draw(random, 28));
    std::string extra, yearly, lump, rate_change;
    if (i % 3 == 1) {
      extra = plan::CentsText(5'000 + Draw(random, 50'000));
      if (Draw(random, 2) == 0) yearly = "5000:12";
      for (int k = 0; k < 1 + Draw(random, 2); ++k) {
        lump += (k ? ";" : "") + plan::CentsText(100'000 + Draw(random, 2'000'000)) + ":" +
                plan::IsoDateText(sys_days(start) + days(Draw(random, 365 * 20)));
      }
    } else if (i % 3 == 2) {
      for (int k = 0; k < 1 + Draw(random, 3); ++k) {
        rate_change +=
            (k ? ";" : "") + RateText(random) + ":" +
            plan::IsoDateText(sys_days(start) + days(365 * (k + 1) * 5 + Draw(random, 300)));
      }
    }
    book += plan::CentsText(2'000'000 + Draw(random, 98'000'000)) + "," + RateText(random) +
            ",30y," + plan::IsoDateText(start) + "," + extra + "," + yearly + "," + lump + "," +
            rate_change + "\n";
  }
  return book;
}

// Counts what is written and keeps none of it.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t written = 0;

 protected:
  int_type overflow(int_type c) override {
    ++written;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize count) override {
    written += static_cast<std::size_t>(count);
    return count;
  }
};

void BM_PlanBook(benchmark::State& state) {
  const std::string book = GeneratedBook();
  PlanBookRequest request;
  request.path = "-";
  request.jobs = 1;
  for (auto _ : state) {
    const testing::MemoryDescriptor in(book);
    CountingBuffer buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    const ExitStatus status = RunPlanBook(request, in.Get(), out, err, year{2026} / 12 / 25);
    if (status != ExitStatus::Done) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(buffer.written);
  }
  state.SetItemsProcessed(state.iterations() * kBookPlans);
}
// Wall time: the rows are computed on the worker thread, not the one that reads them.
BENCHMARK(BM_PlanBook)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

}  // namespace
}  // namespace vantrel
