#include <benchmark/benchmark.h>

#include <string>

#include "support/session.h"

namespace vantrel {
namespace {

// The typical road from the first key to the exit: the loan with the offered payment and one
// principal, the 15 pages of its 180 payments (14 page turns, then any key), all five reports
// (report 1 without the comparison), then Esc and Yes at the exit question.
std::string TypicalRoadKeys() {
  std::string keys = "100000\r360\r12\r\r1\r";
  keys += std::string(15, ' ');  // 14 page turns, then the key after the last page
  keys += "1n2345";
  keys += '\x1b';  // Esc, then Yes at the exit question
  keys += 'y';
  return keys;
}

void BM_TypicalRoadSession(benchmark::State& state) {
  const std::string keys = TypicalRoadKeys();
  for (auto _ : state) {
    testing::Session session;
    session.console.Type(keys);
    if (session.Run() != 0 || !session.console.Finished() || session.printer.jobs != 5) {
      state.SkipWithError("the session did not print five reports and leave");
      break;
    }
    benchmark::DoNotOptimize(session.printer.bytes.data());
  }
  // The average time a key takes, printing included.
  state.counters["per_key"] = benchmark::Counter(
      static_cast<double>(keys.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypicalRoadSession)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
