// The round ticks of the loan page's chart axes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/chart_ticks.h"
#include "support/named_case.h"

namespace vantrel {
namespace {

using testing::PrintTo;

struct MoneyCase {
  const char* name;
  double low;
  double high;
  std::vector<double> ticks;
};

// The step is the smallest of 1, 2 or 5 times a power of ten that is at least a sixth of the
// span; the ticks run from the step at or below the bottom to the step at or above the top.
const MoneyCase kMoneyCases[] = {
    // A sixth of 100000 is 16666.7: 10000 is too small, 20000 is the step.
    {"TypicalBalance", 0, 100000, {0, 20000, 40000, 60000, 80000, 100000}},
    // A sixth is 45049.9: 50000, and the top tick is the next one above 270299.2.
    {"TypicalInterest", 0, 270299.2, {0, 50000, 100000, 150000, 200000, 250000, 300000}},
    // A sixth of 1234.5 is 205.75: 200 is too small.
    {"SmallLoan", 0, 1234.5, {0, 500, 1000, 1500}},
    // The cents a last payment overpays (a fiftieth of the span would be 2000): no tick below 0.
    {"SmallDipBelowZero", -1.53, 100000, {0, 20000, 40000, 60000, 80000, 100000}},
    // 30000 below zero is more than a fiftieth of 130000; a sixth of it is 21666.7.
    {"LargeDipBelowZero", -30000, 100000, {-50000, 0, 50000, 100000}},
    // Only amounts below zero: zero stays on the axis as its top.
    {"AllBelowZero", -500, -100, {-500, -400, -300, -200, -100, 0}},
    // Nothing but zeros: a span of 1 from zero, a sixth of it rounded up to 0.2.
    {"AllZero", 0, 0, {0, 0.2, 0.4, 0.6, 0.8, 1}},
};

class MoneyTicksTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyTicksTest, AreRoundAndCoverTheAmountsAndZero) {
  const MoneyCase& c = GetParam();
  const Ticks ticks = MoneyTicks(c.low, c.high);
  ASSERT_EQ(ticks.values.size(), c.ticks.size());
  for (std::size_t i = 0; i < c.ticks.size(); ++i) {
    EXPECT_NEAR(ticks.values[i], c.ticks[i], 1e-9 * (c.ticks.back() - c.ticks.front())) << i;
  }
  EXPECT_NEAR(ticks.step, c.ticks[1] - c.ticks[0], 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Spans, MoneyTicksTest, ::testing::ValuesIn(kMoneyCases),
                         testing::CaseName());

struct YearCase {
  int months;
  double step;
  double last;
};

// The smallest of a quarter, a half, 1, 2, 5 and 10 years that leaves at most six steps.
TEST(YearTicks, AreTheSmallestRoundStepWithSixStepsAtMost) {
  const YearCase cases[] = {
      {360, 5, 30},      // 30 years: 2 would be 15 steps
      {180, 5, 15},      // 15 years: 2 would be 7.5 steps
      {219, 5, 20},      // 18.25 years, up to the next step
      {24, 0.5, 2},      // 2 years: a quarter would be 8 steps
      {12, 0.25, 1},     // 1 year: 4 quarters
      {13, 0.25, 1.25},  // a month more needs a fifth quarter
      {0, 0.25, 0.25},   // no month at all still shows a quarter of a year
  };
  for (const YearCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.months) + " months");
    const Ticks ticks = YearTicks(c.months);
    EXPECT_EQ(ticks.step, c.step);
    EXPECT_EQ(ticks.First(), 0);
    EXPECT_DOUBLE_EQ(ticks.Last(), c.last);
    EXPECT_EQ(ticks.values.size(), static_cast<std::size_t>(c.last / c.step) + 1);
  }
}

// Calendar years: the smallest of 1, 2, 5, 10 and 20 years that leaves at most eight steps,
// from the multiple of the step at or before the first year to the one at or after the end.
TEST(CalendarYearTicks, AreRoundYearsAroundTheDatesWithEightStepsAtMost) {
  const struct {
    int first_year;
    int end_year;
    double step;
    double first;
    double last;
  } cases[] = {
      {2026, 2057, 5, 2025, 2060},   // a 30-year loan: 2 would be 16 steps, 5 is 7
      {2026, 2032, 1, 2026, 2032},   // six years, one a step
      {2026, 2036, 2, 2026, 2036},   // ten years: 1 would be 10 steps
      {2026, 2077, 10, 2020, 2080},  // fifty years: 5 would be 11 steps
      {2027, 2027, 1, 2027, 2028},   // within one year: still a step to span
      {1999, 2001, 1, 1999, 2001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first_year) + " to " + std::to_string(c.end_year));
    const Ticks ticks = CalendarYearTicks(c.first_year, c.end_year);
    EXPECT_EQ(ticks.step, c.step);
    EXPECT_EQ(ticks.First(), c.first);
    EXPECT_EQ(ticks.Last(), c.last);
    EXPECT_EQ(ticks.values.size(), static_cast<std::size_t>((c.last - c.first) / c.step) + 1);
  }
}

TEST(TickLabel, HasThousandsCommasAndTheDecimalsOfTheStep) {
  const struct {
    double value;
    double step;
    const char* label;
  } cases[] = {
      {0, 20000, "0"},
      {100000, 20000, "100,000"},
      {1234567, 1000, "1,234,567"},
      {-50000, 50000, "-50,000"},
      {-123, 1, "-123"},
      {0.4, 0.2, "0.4"},
      {1, 0.25, "1.00"},
      {0.75, 0.25, "0.75"},
      {1.5, 0.5, "1.5"},
      // A tick computed as first + i * step that misses zero by a rounding is zero.
      {-1e-12, 0.2, "0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(TickLabel(c.value, c.step), c.label) << c.value;
}

}  // namespace
}  // namespace vantrel
