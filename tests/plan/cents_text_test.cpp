/*
 * Checks the texts of money, rates and dates against tables of literal strings. Cents are tested
 * in a plain and a grouped form from the same value, so the two cannot drift apart in sign or
 * decimals.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

#include "plan/cents_text.h"

namespace vantrel::plan {
namespace {

using namespace std::chrono;

TEST(CentsText, PlainAndGrouped) {
  struct Case {
    Cents cents;
    std::string plain;
    std::string grouped;
  };
  // The last case has a magnitude one above the largest Cents, so negating it as Cents would
  // overflow.
  const Case cases[] = {
      {0, "0.00", "0.00"},
      {5, "0.05", "0.05"},
      {-5, "-0.05", "-0.05"},
      {-100, "-1.00", "-1.00"},
      {99999, "999.99", "999.99"},
      {100000, "1000.00", "1,000.00"},
      {184715, "1847.15", "1,847.15"},
      {-30000000, "-300000.00", "-300,000.00"},
      {12345678901, "123456789.01", "123,456,789.01"},
      // The most negative cents still have a magnitude.
      {std::numeric_limits<Cents>::min(), "-92233720368547758.08", "-92,233,720,368,547,758.08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentsText(c.cents), c.plain) << c.cents;
    EXPECT_EQ(GroupedCentsText(c.cents), c.grouped) << c.cents;
  }
}

TEST(CentsText, RatesKeepTheirDigitsWithAtLeastTwoDecimals) {
  struct Case {
    DecimalRate rate;
    std::string text;
  };
  // Zeros past the second decimal are dropped and missing ones added: 6.1250 gives 6.125, 6 gives
  // 6.00.
  const Case cases[] = {
      {{625, 2}, "6.25"},  {{6, 0}, "6.00"},       {{61250, 4}, "6.125"},
      {{6250, 3}, "6.25"}, {{5, 3}, "0.005"},      {{0, 0}, "0.00"},
      {{1, 1}, "0.10"},    {{1000, 0}, "1000.00"}, {{123456789, 9}, "0.123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(RateText(c.rate), c.text) << c.rate.digits;
}

TEST(CentsText, IsoDates) {
  EXPECT_EQ(IsoDateText(2027y / January / 1), "2027-01-01");
  EXPECT_EQ(IsoDateText(2028y / February / 29), "2028-02-29");
  // A year below 1000 is padded to four digits.
  EXPECT_EQ(IsoDateText(year{987} / December / 31), "0987-12-31");
}

}  // namespace
}  // namespace vantrel::plan
