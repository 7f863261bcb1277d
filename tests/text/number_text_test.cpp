/*
 * Checks the text a number is given, with tables for singles, doubles and 16-bit integers, and how
 * blanks are trimmed from a text. The type of each table's value field picks the NumberText
 * overload, so changing a field's type would test another one. One test feeds the text back
 * through ParseNumber to show what the digit limit loses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "text/decimal_digits.h"
#include "text/number_text.h"
#include "text/parse_number.h"

namespace vantrel {
namespace {

// A single gets at most seven digits, with a blank where a minus would stand. 12345678 has eight,
// so it turns into 1.234568E+07; .0000001 still fits seven decimals, while 0.00000125 would need
// eight and takes an exponent.
TEST(NumberText, SingleExamples) {
  struct Case {
    float value;
    std::string text;
  };
  const Case cases[] = {
      {0, " 0"},
      {-0.0f, " 0"},
      {5, " 5"},
      {-5, "-5"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {0.01f, " .01"},
      {-0.75f, "-.75"},
      {1.0f / 3, " .3333333"},
      {2.0f / 3, " .6666667"},
      {7.5f, " 7.5"},
      {1234.5f, " 1234.5"},
      {123456.789f, " 123456.8"},
      {1234567.891f, " 1234568"},
      {9999999, " 9999999"},
      {12345678, " 1.234568E+07"},
      {10000000, " 1E+07"},
      {0.000001f, " .000001"},
      {0.0000001f, " .0000001"},
      {0.00000125f, " 1.25E-06"},
      {1E+20f, " 1E+20"},
      // The longest texts.
      {-1.234568E-05f, "-1.234568E-05"},
      {-123456.7f, "-123456.7"},
      {-0.0000001f, "-.0000001"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// Doubles get up to sixteen digits and a D exponent: 1E+16 would need seventeen, so it is written
// 1D+16.
TEST(NumberText, DoubleExamples) {
  struct Case {
    double value;
    std::string text;
  };
  const Case cases[] = {
      {123456, " 123456"},
      {1579602000, " 1579602000"},
      {1E+16, " 1D+16"},
      {1.0 / 3, " .3333333333333333"},
      // An exponent of 100 or more takes three digits.
      {1E+100, " 1D+100"},
      {-2.5E-100, "-2.5D-100"},
      // The tie at the 17th digit rounds up (1000000000000000.5 is exact, see DecimalDigits).
      {1000000000000000.5, " 1000000000000001"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, IntegerExamples) {
  struct Case {
    int16_t value;
    std::string text;
  };
  // -32768 has no positive counterpart in 16 bits, so its sign cannot be split off by negating
  // within that type.
  const Case cases[] = {
      {360, " 360"}, {-1, "-1"}, {0, " 0"}, {-32768, "-32768"}, {32767, " 32767"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, SevenDigitTextReadsBackAsAnotherSingle) {
  // The single 1234567.875 is written with 7 digits and so reads back as 1234568.
  const float written = 1234567.875f;
  const std::string text = NumberText(written);
  EXPECT_EQ(text, " 1234568");
  EXPECT_EQ(static_cast<float>(ParseNumber(text)), 1234568.0f);
}

#ifndef NDEBUG
// The deaths are expected only without NDEBUG, because assert does nothing when it is defined.
TEST(NumberTextDeathTest, InfinityAndNotANumberCannotReachIt) {
  EXPECT_DEATH(NumberText(std::numeric_limits<float>::infinity()), "isfinite");
  EXPECT_DEATH(NumberText(-std::numeric_limits<float>::infinity()), "isfinite");
  EXPECT_DEATH(NumberText(std::numeric_limits<double>::quiet_NaN()), "isfinite");
}
#endif

TEST(Trim, OnlyBlanksAreRemoved) {
  struct Case {
    std::string text;
    std::string left;
    std::string right;
  };
  // A tab or line feed stops the trimming, even with blanks beyond it.
  const Case cases[] = {
      {" 7.5", "7.5", " 7.5"}, {"  a b  ", "a b  ", "  a b"},
      {"\t7 ", "\t7 ", "\t7"}, {" 7\n", "7\n", " 7\n"},
      {"   ", "", ""},         {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimLeft(c.text), c.left) << '"' << c.text << '"';
    EXPECT_EQ(TrimRight(c.text), c.right) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace vantrel
