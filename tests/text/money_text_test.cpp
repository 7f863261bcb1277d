#include "text/money_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/number_text.h"
#include "text/picture_field.h"

namespace vantrel {
namespace {

struct MoneyCase {
  float amount;
  std::string number_text;
  std::string money_text;
};

void ExpectMoney(const MoneyCase& c) {
  EXPECT_EQ(NumberText(c.amount), c.number_text) << c.amount;
  EXPECT_EQ(MoneyText(c.amount), c.money_text) << c.amount;
}

TEST(MoneyText, Examples) {
  const MoneyCase cases[] = {
      {0, " 0", "            0.00"},
      {5, " 5", "            5.00"},
      {0.5f, " .5", "             .50"},
      {0.05f, " .05", "             .05"},
      {0.125f, " .125", "             .13"},
      {0.0625f, " .0625", "             .06"},
      {0.995f, " .995", "            1.00"},
      {1234.5f, " 1234.5", "        1,234.50"},
      {1234.565f, " 1234.565", "        1,234.57"},
      {12345.678f, " 12345.68", "       12,345.68"},
      {123456.78f, " 123456.8", "      123,456.80"},
      {999999.9f, " 999999.9", "      999,999.90"},
      {1234567.891f, " 1234568", "    1,234,568.00"},
      {9999999, " 9999999", "    9,999,999.00"},
  };
  for (const MoneyCase& c : cases) ExpectMoney(c);
}

TEST(MoneyText, EdgeCases) {
  const MoneyCase cases[] = {
      // Below half a cent with more than two decimals: no "0" before the point, unlike zero.
      {0.004f, " .004", "             .00"},
      // The carry into a new digit adds a comma.
      {999.995f, " 999.995", "        1,000.00"},
  };
  for (const MoneyCase& c : cases) ExpectMoney(c);
}

TEST(MoneyText, RoundsTheTextNotTheBinaryValue) {
  struct Case {
    float amount;
    std::string money_text;
    std::string picture_text;
  };
  // 1234.565 holds 1234.56494140625 and 2.675 holds 2.6749999523162841796875: the money text
  // rounds their 7-digit texts «1234.565» and «2.675» half up; a picture field rounds the
  // binary values' expansions, whose third decimal is 4.
  const Case cases[] = {
      {1234.565f, "        1,234.57", "  1234.56"},
      {2.675f, "            2.68", "     2.67"},
  };
  const PictureField field{6, true, 2, false};
  for (const Case& c : cases) {
    EXPECT_EQ(MoneyText(c.amount), c.money_text) << c.amount;
    EXPECT_EQ(FormatPictureField(SingleItem(c.amount), field), c.picture_text) << c.amount;
  }
}

TEST(MoneyText, AmountsInExponentFormGetTheirSevenDigitValue) {
  const MoneyCase cases[] = {
      {10000000, " 1E+07", "   10,000,000.00"},
      // The text's value 12345680, without the cents that a division by the cent step invents.
      {12345678, " 1.234568E+07", "   12,345,680.00"},
      // The single 1234567936: its text fills the field exactly.
      {1234567890.0f, " 1.234568E+09", "1,234,568,000.00"},
      // 21 digits fit the field neither with commas nor without: the number text stands.
      {1E+20f, " 1E+20", "           1E+20"},
      // Far below a cent.
      {1E-08f, " 1E-08", "             .00"},
  };
  for (const MoneyCase& c : cases) ExpectMoney(c);
}

TEST(MoneyText, NegativeAmountsKeepTheirSignBeforeTheDigits) {
  const MoneyCase cases[] = {
      {-1234.5f, "-1234.5", "       -1,234.50"},
      {-123.45f, "-123.45", "         -123.45"},
      {-123456.7f, "-123456.7", "     -123,456.70"},
      {-0.5f, "-.5", "            -.50"},
      // Half a cent rounds away from zero, as for a positive amount.
      {-1234.565f, "-1234.565", "       -1,234.57"},
      {-0.005f, "-.005", "            -.01"},
      // Rounded to no cents at all there is nothing negative left to show.
      {-0.004f, "-.004", "             .00"},
      {-12345678, "-1.234568E+07", "  -12,345,680.00"},
      {-1E+20f, "-1E+20", "          -1E+20"},
  };
  for (const MoneyCase& c : cases) ExpectMoney(c);
}

// Every money text is 16 characters: commas while they fit, then the digits without commas, then
// the number text in exponent form. With n digits before the point the text with commas has
// n + (n - 1) / 3 + 3 characters and the one without n + 3, one more for a "-": commas fit up to
// 10 digits (9 with a "-"), the plain digits up to 13 (12 with a "-"). Each single below is the
// nearest one to the amount named, and its 7-digit text rounds its exact value half up: the
// single nearest 10^13 is 9999999827968, whose text is already «1E+13».
TEST(MoneyText, IsAlwaysSixteenCharactersAroundEachBoundary) {
  const MoneyCase cases[] = {
      // 9,999,999,999.99 as a single is 1E+10; the single below it, 9999998976, has the text
      // 9.999999E+09: ten digits, the last amount with commas.
      {9999998976.0f, " 9.999999E+09", "9,999,999,000.00"},
      {9999999999.99f, " 1E+10", "  10000000000.00"},
      {-9999998976.0f, "-9.999999E+09", "  -9999999000.00"},
      {-1E+10f, "-1E+10", " -10000000000.00"},
      // A "-" takes one place more: commas end at nine digits (999999936 is the single below
      // 10^9), the plain digits at twelve (999999930368 below 10^12).
      {-999999936.0f, "-9.999999E+08", " -999,999,900.00"},
      {-1E+09f, "-1E+09", "  -1000000000.00"},
      {-999999930368.0f, "-9.999999E+11", "-999999900000.00"},
      {-1E+12f, "-1E+12", "          -1E+12"},
      // Thirteen digits without commas fill the field; fourteen do not fit.
      {9999998779392.0f, " 9.999999E+12", "9999999000000.00"},
      {1E+13f, " 1E+13", "           1E+13"},
      {-9999998779392.0f, "-9.999999E+12", "   -9.999999E+12"},
      {-1E+13f, "-1E+13", "          -1E+13"},
      // 999999919882240 is the single nearest 999,999,900,000,000.
      {999999919882240.0f, " 9.999999E+14", "    9.999999E+14"},
      {1E+15f, " 1E+15", "           1E+15"},
      {-1E+15f, "-1E+15", "          -1E+15"},
      // The largest single, and 3E+38.
      {3E+38f, " 3E+38", "           3E+38"},
      {3.4028235E+38f, " 3.402823E+38", "    3.402823E+38"},
      {-3.4028235E+38f, "-3.402823E+38", "   -3.402823E+38"},
  };
  for (const MoneyCase& c : cases) {
    ExpectMoney(c);
    EXPECT_EQ(c.money_text.size(), 16u) << c.number_text;
  }
}

// A line with less room than 16 characters gives a narrower field the same rule: 15 characters
// hold a billion only without commas, and 9.999999E+12 only in exponent form.
TEST(MoneyText, ANarrowerFieldFollowsTheSameRule) {
  EXPECT_EQ(MoneyText(999999936.0f, 15), " 999,999,900.00");
  EXPECT_EQ(MoneyText(1E+09f, 15), "  1000000000.00");
  EXPECT_EQ(MoneyText(9999998779392.0f, 15), "   9.999999E+12");
  EXPECT_EQ(MoneyText(1234.5f, 15), "       1,234.50");
}

}  // namespace
}  // namespace vantrel
