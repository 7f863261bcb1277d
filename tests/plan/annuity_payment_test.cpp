#include <gtest/gtest.h>

#include <random>

#include "plan/annuity_payment.h"

namespace vantrel::plan {
namespace {

// The double-precision estimate must give the exact cent or hand over to the integers: over
// random loans of every size, rate and term, and on payments that are exactly half a cent.
TEST(AnnuityPayment, EstimateGivesTheExactCent) {
  std::mt19937_64 random(24);
  const int per_year[] = {12, 26, 52};
  for (int i = 0; i < 100'000; ++i) {
    const Cents balance = 1 + static_cast<Cents>(random() % 10'000'000'000'000);
    const int divisor = per_year[random() % 3];
    const int places = static_cast<int>(random() % 5);
    std::int64_t hundred = 100;
    for (int place = 0; place < places; ++place) hundred *= 10;
    const RateFraction rate = PeriodicRate(
        {static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(hundred)), places},
        divisor);
    const int periods = 1 + static_cast<int>(random() % static_cast<std::uint64_t>(50 * divisor));
    ASSERT_EQ(AnnuityPayment(balance, rate, periods), ExactAnnuityPayment(balance, rate, periods))
        << balance << " at " << rate.numerator << "/" << rate.denominator << " over " << periods;
  }
}

TEST(AnnuityPayment, HalfCentsRoundUp) {
  struct Case {
    Cents balance;
    RateFraction rate;
    int periods;
    Cents payment;
  };
  const Case cases[] = {
      // One period: B·(1 + r). 6 × 13/12 = 6.5 -> 7; 12,345 × 3/2 = 18,517.5 -> 18,518.
      {6, {1, 12}, 1, 7},
      {12'345, {1, 2}, 1, 18'518},
      {7, {3, 2}, 1, 18},  // 7 × 5/2 = 17.5
      // Two periods at r = 1: B·4/3, 3 -> 4 exactly; 2 -> 2.67 -> 3.
      {3, {1, 1}, 2, 4},
      {2, {1, 1}, 2, 3},
      // A zero rate divides evenly, half up: 1/2 -> 1, 5/3 -> 2, 4/3 -> 1.
      {1, {0, 1}, 2, 1},
      {5, {0, 1}, 3, 2},
      {4, {0, 1}, 3, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExactAnnuityPayment(c.balance, c.rate, c.periods), c.payment) << c.balance;
    EXPECT_EQ(AnnuityPayment(c.balance, c.rate, c.periods), c.payment) << c.balance;
  }
}

}  // namespace
}  // namespace vantrel::plan
