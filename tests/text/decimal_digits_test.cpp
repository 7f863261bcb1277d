#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "support/reference_money.h"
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

// Rounding a single to places is its 16-digit expansion rounded half up at the place: the
// examples of the picture fields, and singles of every kind (bit patterns from a fixed seed, so
// subnormals, huge values and ties all occur) against the same rounding worked on the digit
// string of printf's exact expansion, with none of the program's digit code.
DigitsCase RoundedOnPrintfDigits(float value, int decimals) {
  // Minus zero has no sign, as in the digit record of -0.0.
  DigitsCase rounded{value, value < 0 ? '-' : ' ', "0", 0};
  if (value == 0) return rounded;
  reference::ExactDigits exact = reference::ExactDigitsOf(value);
  reference::RoundDigitsHalfUp(exact, 16);
  // The digits from the first down to the one at 10^-decimals; with a count below zero even the
  // digit after the place is a leading zero, and the value rounds to zero.
  const int kept = exact.first_exponent + 1 + decimals;
  if (kept < 0) return rounded;
  reference::RoundDigitsHalfUp(exact, static_cast<std::size_t>(kept));
  std::string& digits = exact.digits;
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.empty()) return rounded;
  rounded.digits = digits;
  rounded.exponent = exact.first_exponent + 1 - static_cast<int>(digits.size());
  return rounded;
}

TEST(RoundDigitsToPlaces, PictureFieldExamples) {
  const struct {
    float value;
    int decimals;
    DigitsCase expected;
  } cases[] = {
      {625.0f, 2, {0, ' ', "625", 0}},
      {0.125f, 2, {0, ' ', "13", -2}},
      {12.345f, 2, {0, ' ', "1235", -2}},         // the single holds 12.3450002670288
      {1234.565f, 2, {0, ' ', "123456", -2}},     // it holds 1234.56494140625
      {2.675f, 2, {0, ' ', "267", -2}},           // it holds 2.6749999523162842
      {9999.995f, 2, {0, ' ', "1", 4}},           // 9999.9951171875 carries into 10000.00
      {258580.12f, 2, {0, ' ', "25858013", -2}},  // it holds 258580.125
      {-0.004f, 2, {0, '-', "0", 0}},             // rounds to zero and keeps its sign
      {0.004f, 2, {0, ' ', "0", 0}},
      {0.0f, 2, {0, ' ', "0", 0}},
      {-0.5f, 2, {0, '-', "5", -1}},
      {0.5f, 0, {0, ' ', "1", 0}},
      {0.49f, 0, {0, ' ', "0", 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ExpectRecord(RoundDigitsToPlaces(c.value, c.decimals), c.expected);
  }
}

TEST(RoundDigitsToPlaces, IsTheExpansionRoundedAtThePlace) {
  std::mt19937 bits(20261222);
  std::uniform_real_distribution<float> amounts(-1e7f, 1e7f);
  for (int i = 0; i < 300000; ++i) {
    // Every other one an amount of the size the tables show, most of them with cents.
    const float value = i % 2 == 0 ? std::bit_cast<float>(static_cast<uint32_t>(bits()))
                                   : amounts(bits) / (i % 3 == 0 ? 1e4f : 1.0f);
    if (!std::isfinite(value)) continue;
    for (const int decimals : {0, 2, 3}) {
      const DigitRecord rounded = RoundDigitsToPlaces(value, decimals);
      const DigitsCase expected = RoundedOnPrintfDigits(value, decimals);
      ASSERT_EQ(rounded.sign, expected.sign) << value;
      ASSERT_EQ(rounded.Digits(), expected.digits) << value << " to " << decimals;
      ASSERT_EQ(rounded.exponent, expected.exponent) << value << " to " << decimals;
    }
  }
}

}  // namespace
}  // namespace vantrel
