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
  EXPECT_EQ(FormatMoney(c.number_text), c.money_text) << c.amount;
}

TEST(FormatMoney, Examples) {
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

TEST(FormatMoney, EdgeCases) {
  const MoneyCase cases[] = {
      // Below half a cent with more than two decimals: no "0" before the point, unlike zero.
      {0.004f, " .004", "             .00"},
      // The carry into a new digit adds a comma.
      {999.995f, " 999.995", "        1,000.00"},
  };
  for (const MoneyCase& c : cases) ExpectMoney(c);
  // Exactly two decimals are kept as written, without reading the text back.
  EXPECT_EQ(FormatMoney(" .05"), "             .05");
}

TEST(FormatMoney, RoundsTheTextNotTheBinaryValue) {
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
    EXPECT_EQ(FormatMoney(NumberText(c.amount)), c.money_text) << c.amount;
    EXPECT_EQ(FormatPictureField(SingleItem(c.amount), field), c.picture_text) << c.amount;
  }
}

TEST(FormatMoney, AmountsInExponentFormGetTheirSevenDigitValue) {
  const MoneyCase cases[] = {
      {10000000, " 1E+07", "   10,000,000.00"},
      // The text's value 12345680, without the cents that a division by the cent step invents.
      {12345678, " 1.234568E+07", "   12,345,680.00"},
      // The single 1234567936: its text fills the field exactly.
      {1234567890.0f, " 1.234568E+09", "1,234,568,000.00"},
      // Longer than the field: the whole text stands, nothing is cut.
      {1E+20f, " 1E+20", "100,000,000,000,000,000,000.00"},
      // Far below a cent.
      {1E-08f, " 1E-08", "             .00"},
  };
  for (const MoneyCase& c : cases) ExpectMoney(c);
}

TEST(FormatMoney, NegativeAmountsKeepTheirSignBeforeTheDigits) {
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
      {-1E+20f, "-1E+20", "-100,000,000,000,000,000,000.00"},
  };
  for (const MoneyCase& c : cases) ExpectMoney(c);
}

}  // namespace
}  // namespace vantrel
