// The number and money texts written from whole numbers against the text way they replaced
// (support/money_by_text.h), on singles chosen to reach every path: every binary exponent with
// the first and last mantissas and random ones between, both signs; then every field width a
// line asks for. scripts/money-text-soak.sh compares every single.
#include <gtest/gtest.h>

#include <bit>

#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "support/money_by_text_sweep.h"
#include "text/money_text.h"

namespace vantrel {
namespace {

constexpr uint32_t kMantissas = uint32_t{1} << 23;

// Reports the first few differences and counts them all.
class Sweep {
 public:
  void Check(uint32_t bits, std::size_t width) {
    ++checked_;
    const std::string difference = by_text::DifferenceOf(bits, width);
    if (difference.empty()) return;
    if (++differences_ <= 10) ADD_FAILURE() << difference;
  }
  ~Sweep() {
    EXPECT_EQ(differences_, 0u) << "of " << checked_;
    EXPECT_GT(checked_, 0u);
  }

 private:
  uint64_t checked_ = 0;
  uint64_t differences_ = 0;
};

TEST(MoneyByText, EveryExponentWithItsEndsAndRandomMantissas) {
  std::mt19937 dice(20270105);
  std::uniform_int_distribution<uint32_t> mantissa(0, kMantissas - 1);
  Sweep sweep;
  // Biased exponents 0 (zero and the subnormals) to 254, the largest finite.
  for (uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (const uint32_t sign : {0u, 1u}) {
      const uint32_t base = sign << 31 | exponent << 23;
      for (uint32_t end = 0; end < 64; ++end) {
        sweep.Check(base | end, kMoneyFieldWidth);
        sweep.Check(base | (kMantissas - 1 - end), kMoneyFieldWidth);
      }
      for (int i = 0; i < 8192; ++i) sweep.Check(base | mantissa(dice), kMoneyFieldWidth);
    }
  }
}

// The amounts every schedule and summary shows: each single from one cent below 1,000 to one
// above it, where whole cents, their halves and the new comma meet, and the same around 10^6.
TEST(MoneyByText, EverySingleAroundAThousandAndAMillion) {
  Sweep sweep;
  for (const auto& [low, high] : {std::pair{999.99f, 1000.01f}, std::pair{999999.9f, 1000000.1f}}) {
    for (uint32_t bits = std::bit_cast<uint32_t>(low); bits <= std::bit_cast<uint32_t>(high);
         ++bits) {
      sweep.Check(bits, kMoneyFieldWidth);
      sweep.Check(bits | uint32_t{1} << 31, kMoneyFieldWidth);
    }
  }
}

// A mode line gives the amount what room is left: any width up to the mode line's.
TEST(MoneyByText, EveryWidthALineGives) {
  std::mt19937 dice(5);
  std::uniform_int_distribution<uint32_t> bits;
  Sweep sweep;
  for (std::size_t width = 0; width <= 33; ++width) {
    for (int i = 0; i < 20000; ++i) sweep.Check(bits(dice), width);
  }
}

}  // namespace
}  // namespace vantrel
