#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "plan/cents_text.h"
#include "plan/period_dates.h"
#include "plan/periodic_rate.h"

// The ledger's steps of every period, each held to the plain way it replaces: a share by the
// rate's reciprocal against the division (RoundedShare), the rate's fraction reduced without
// divisions, and the dates stepped as a year, a month and a day against the calendar's own
// arithmetic on days and months.
namespace vantrel::plan {
namespace {

using namespace std::chrono;

constexpr InterestRounding kRoundings[] = {InterestRounding::Down, InterestRounding::Up,
                                           InterestRounding::Nearest};
constexpr std::int64_t kLargestNarrow = (std::int64_t{1} << 61) - 1;

void ExpectSharesAgree(RateFraction rate, const std::vector<Cents>& balances) {
  for (const InterestRounding rounding : kRoundings) {
    const RateShare share(rate, rounding);
    for (const Cents cents : balances) {
      ASSERT_EQ(share.Of(cents), RoundedShare(cents, rate, rounding))
          << cents << " × " << rate.numerator << "/" << rate.denominator << ", rounding "
          << static_cast<int>(rounding);
    }
  }
}

// Balances where a reciprocal goes wrong first: around each multiple of the denominator and its
// half (the rounding's edges), at the ends of the range the multiplication serves and just past
// it, where the division takes over again.
std::vector<Cents> EdgeBalances(RateFraction rate, std::mt19937_64& random) {
  std::vector<Cents> balances = {-1, 0, 1, 2, 3, 99, 100, 101, 30'000'000, 999'999'999'99};
  const std::int64_t last_narrow = kLargestNarrow / rate.numerator;
  for (const std::int64_t near : {last_narrow, last_narrow + 1, last_narrow + 2}) {
    for (std::int64_t step = -3; step <= 3; ++step) balances.push_back(near + step);
  }
  std::uniform_int_distribution<std::int64_t> multiple(1, last_narrow);
  for (int i = 0; i < 200; ++i) {
    // cents × numerator near k·denominator and k·denominator + denominator / 2.
    const __int128 target = static_cast<__int128>(multiple(random)) * rate.numerator;
    const __int128 k = target / rate.denominator;
    for (const __int128 edge :
         {k * rate.denominator, k * rate.denominator + rate.denominator / 2}) {
      const auto cents = static_cast<Cents>(edge / rate.numerator);
      for (Cents step = -2; step <= 2; ++step) balances.push_back(cents + step);
    }
    balances.push_back(multiple(random));
  }
  return balances;
}

TEST(RateShare, AgreesWithTheDivisionOnEveryKindOfRate) {
  std::mt19937_64 random(32);
  std::vector<RateFraction> rates;
  // The rates of a plan: annual percentages of up to three places over 12, 26 and 52 periods.
  for (const int per_year : {12, 26, 52}) {
    for (const DecimalRate annual :
         {DecimalRate{625, 2}, DecimalRate{1, 3}, DecimalRate{0, 0}, DecimalRate{12, 0},
          DecimalRate{99999, 3}, DecimalRate{1200, 0}, DecimalRate{5200, 0},
          DecimalRate{2600, 0}}) {
      rates.push_back(PeriodicRate(annual, per_year));
    }
  }
  // Whole rates (a denominator of 1), small ones, powers of two and their neighbours up to the
  // largest denominator the multiplication serves, and random ones.
  for (const std::int64_t numerator : {1, 3, 7}) rates.push_back({numerator, 1});
  for (int power = 1; power <= 61; ++power) {
    const std::int64_t two = std::int64_t{1} << power;
    for (const std::int64_t denominator : {two - 1, two, two + 1}) {
      if (denominator <= kLargestNarrow) rates.push_back({1 + power % 5, denominator});
    }
  }
  std::uniform_int_distribution<std::int64_t> any(1, kLargestNarrow);
  std::uniform_int_distribution<std::int64_t> small(1, 1'000'000);
  for (int i = 0; i < 100; ++i) rates.push_back({small(random), any(random)});
  for (int i = 0; i < 100; ++i) rates.push_back({small(random), small(random)});
  for (const RateFraction rate : rates) {
    if (rate.numerator == 0) {
      ExpectSharesAgree(rate, {-1, 0, 1, 30'000'000, kLargestNarrow});
    } else {
      ExpectSharesAgree(rate, EdgeBalances(rate, random));
    }
  }
  // A denominator beyond the multiplication's: the division throughout.
  ExpectSharesAgree({3, std::int64_t{1} << 62}, {0, 1, 30'000'000, kLargestNarrow});
}

// The fraction reduced by the binary gcd, against Euclid's (the standard library's).
TEST(PeriodicRate, ReducedAsByEuclid) {
  std::mt19937_64 random(12);
  std::uniform_int_distribution<std::int64_t> any(0, std::int64_t{1} << 40);
  std::vector<std::int64_t> digits = {0, 1, 2, 3, 5, 8, 625, 1200, 5200, 2600, 99999, 1 << 20};
  for (int i = 0; i < 2000; ++i) digits.push_back(i < 1000 ? i * 25 : any(random));
  for (const int per_year : {1, 12, 26, 52}) {
    for (int places = 0; places <= 6; ++places) {
      for (const std::int64_t annual : digits) {
        std::int64_t denominator = std::int64_t{100} * per_year;
        for (int place = 0; place < places; ++place) denominator *= 10;
        const std::int64_t common = std::gcd(annual, denominator);
        const RateFraction rate = PeriodicRate({annual, places}, per_year);
        ASSERT_EQ(rate.numerator, annual / common) << annual << " " << places << " " << per_year;
        ASSERT_EQ(rate.denominator, denominator / common)
            << annual << " " << places << " " << per_year;
      }
    }
  }
}

// Every start from 1899 to 2101 (leap years, the centuries 1900 and 2100 that are not, 2000 that
// is), each over enough periods to cross several years.
TEST(PeriodDates, StepAsTheCalendarDoes) {
  for (sys_days start = sys_days(1899y / January / 1); start <= sys_days(2101y / December / 31);
       start += days(1)) {
    const year_month_day first(start);
    PeriodDates monthly(first, Period::Monthly);
    for (int n = 0; n < 30; ++n) {
      const year_month month = year_month(first.year(), first.month()) + months(n);
      const year_month_day expected = month / std::min(first.day(), (month / last).day());
      ASSERT_EQ(monthly.Next(), expected) << IsoDateText(first) << " period " << n + 1;
    }
    for (const auto& [period, step] :
         {std::pair{Period::Weekly, days(7)}, std::pair{Period::Biweekly, days(14)}}) {
      PeriodDates dates(first, period);
      for (int n = 0; n < 60; ++n) {
        ASSERT_EQ(dates.Next(), year_month_day(start + n * step))
            << IsoDateText(first) << " period " << n + 1;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel::plan
