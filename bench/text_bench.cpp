#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "text/money_text.h"
#include "text/number_text.h"
#include "text/picture_line.h"
#include "words/table_lines.h"

namespace vantrel {
namespace {

// A channel that only copies into a buffer it owns, so the row's own cost is what is measured.
class BufferChannel : public OutputChannel {
 public:
  void Write(std::string_view text) override {
    text.copy(buffer_.data() + length_, text.size());
    length_ += text.size();
  }
  void EndLine() override { length_ = 0; }
  const char* data() const { return buffer_.data(); }

 private:
  std::array<char, 256> buffer_{};
  std::size_t length_ = 0;
};

void BM_NumberTextOfASingle(benchmark::State& state) {
  float amount = 99925.35f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(amount);
    benchmark::DoNotOptimize(NumberText(amount));
  }
}
BENCHMARK(BM_NumberTextOfASingle);

void BM_MoneyCharsOfASingle(benchmark::State& state) {
  // Three decimals in its number text: rounded to cents, the longest of the fixed-form paths.
  float amount = 1234.565f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(amount);
    benchmark::DoNotOptimize(MoneyCharsOf(amount));
  }
}
BENCHMARK(BM_MoneyCharsOfASingle);

void BM_PairRowPicture(benchmark::State& state) {
  BufferChannel channel;
  const PrintItem items[] = {
      IntegerItem(1), SingleItem(625), SingleItem(74.65f), SingleItem(99925.35f),
      IntegerItem(1), SingleItem(625), SingleItem(149.3f), SingleItem(99850.7f, true)};
  for (auto _ : state) {
    PictureLine line = BeginPictureLine(kPairRowPicture, channel);
    for (const PrintItem& item : items) PutPictureItem(line, item);
    benchmark::DoNotOptimize(channel.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PairRowPicture);

}  // namespace
}  // namespace vantrel
