#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "text/decimal_digits.h"

namespace vantrel {
namespace {

struct DigitsCase {
  double value;
  char sign;
  std::string digits;
  int exponent;
};

void ExpectRecord(const DigitRecord& record, const DigitsCase& c) {
  EXPECT_EQ(record.sign, c.sign) << c.value;
  EXPECT_EQ(record.Digits(), c.digits) << c.value;
  EXPECT_EQ(record.exponent, c.exponent) << c.value;
}

TEST(DecimalDigits, DigitRecordExamples) {
  const DigitsCase cases[] = {
      {1234.5, ' ', "12345", -1},
      {0.01, ' ', "1", -2},
      {1200, ' ', "12", 2},
      {0, ' ', "0", 0},
      {-0.0, ' ', "0", 0},
      {-2.5, '-', "25", -1},
      // A single widened to double keeps its binary value up to the 16th digit.
      {0.1f, ' ', "1000000014901161", -16},
  };
  for (const DigitsCase& c : cases) ExpectRecord(DecimalDigits(c.value), c);
}

TEST(DecimalDigits, RoundsHalfUpOnTheExactSeventeenthDigit) {
  const DigitsCase cases[] = {
      // 10^15 < 2^50, so doubles there are 1/8 apart and 1000000000000000.5 is exact: its
      // expansion is 17 digits ending in a 5 with nothing after it, a true tie. Half up gives
      // ...001; printf's half-even rounding would keep ...000 and ...002.
      {1000000000000000.5, ' ', "1000000000000001", 0},
      {1000000000000002.5, ' ', "1000000000000003", 0},
      {-1000000000000000.5, '-', "1000000000000001", 0},
      // The single 1000 + 2^-13 is exactly 1000.0001220703125: 17 digits, a tie at the 17th.
      {1000.0001220703125f, ' ', "1000000122070313", -12},
      // 0.68 is 0.68000000000000004884981308...: the 17th digit is 4, so nothing is added,
      // although a 17-digit printf text (6.8000000000000005e-01) shows a 5 there.
      {0.68, ' ', "68", -2},
      // 0.3 is 0.29999999999999998889...: the 8 at the 17th digit carries through fifteen 9s.
      {0.3, ' ', "3", -1},
  };
  for (const DigitsCase& c : cases) ExpectRecord(DecimalDigits(c.value), c);
}

TEST(DecimalDigits, ReachesTheEndsOfTheDoubleRange) {
  const DigitsCase cases[] = {
      // 1.7976931348623157081...e308: the 17th digit 7 rounds the 16th up.
      {std::numeric_limits<double>::max(), ' ', "1797693134862316", 293},
      // 4.9406564584124654417...e-324, an expansion of 751 significant digits: 17th digit 4.
      {std::numeric_limits<double>::denorm_min(), ' ', "4940656458412465", -339},
  };
  for (const DigitsCase& c : cases) ExpectRecord(DecimalDigits(c.value), c);
}

DigitRecord Record(char sign, std::string_view digits, int exponent) {
  DigitRecord record;
  record.sign = sign;
  record.count = static_cast<int16_t>(digits.size());
  digits.copy(record.digits, digits.size());
  record.exponent = static_cast<int16_t>(exponent);
  return record;
}

TEST(RoundDigits, HalfUpOnTheFirstDroppedDigitWithCarries) {
  struct Case {
    DigitRecord record;
    int n;
    DigitsCase expected;
    const char* what;
  };
  const Case cases[] = {
      {Record(' ', "12345", -1), 7, {0, ' ', "12345", -1}, "nothing dropped"},
      {Record(' ', "12345", -1), 5, {0, ' ', "12345", -1}, "n equals the count"},
      {Record(' ', "12345", -1), 4, {0, ' ', "1235", 0}, "a dropped 5 rounds up"},
      {Record(' ', "12344999", 0), 4, {0, ' ', "1234", 4}, "only the first dropped digit decides"},
      {Record(' ', "1995", 0), 3, {0, ' ', "2", 3}, "overflowing 9s are dropped"},
      {Record(' ', "9996", -3), 3, {0, ' ', "1", 1}, "all 9s become 1, exponent grown by n"},
      {Record(' ', "1201", 0), 3, {0, ' ', "12", 2}, "trailing zeros of the kept digits"},
      {Record(' ', "5", -3), 0, {0, ' ', "1", -2}, "n = 0 with a first digit of 5"},
      {Record(' ', "94", -4), 0, {0, ' ', "1", -2}, "n = 0 with a first digit of 9"},
      {Record(' ', "49", -3), 0, {0, ' ', "0", 0}, "n = 0 with a first digit of 4"},
      {Record('-', "25", -1), 1, {0, '-', "3", 0}, "negative values round like positive ones"},
      {Record('-', "4", -3),
       0,
       {0, '-', "0", 0},
       "a negative value rounded to zero keeps its sign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRecord(RoundDigits(c.record, c.n), c.expected);
  }
}

}  // namespace
}  // namespace vantrel
