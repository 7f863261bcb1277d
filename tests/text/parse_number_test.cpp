#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/fault.h"
#include "support/fault_of.h"
#include "text/nearest_integer.h"
#include "text/parse_number.h"

namespace vantrel {
namespace {

using testing::FaultOf;

struct ParseCase {
  std::string text;
  double value;
};

TEST(ParseNumber, Examples) {
  const ParseCase cases[] = {
      {"1234.5", 1234.5}, {" -.5 ", -0.5},  {"1.5E3", 1500},    {"1.5d3", 1500},    {"1.2.3", 1.2},
      {"007", 7},         {" 1 2 3 ", 123}, {"1 234", 1234},    {"\t1\n2\r3", 123}, {"1 . 5", 1.5},
      {"1,234.56", 1},    {"1,234", 1},     {"12abc", 12},      {"2E", 2},          {"2E+", 2},
      {"+5", 5},          {".5", 0.5},      {"0.0625", 0.0625}, {"1.5D-3", 0.0015}, {"1 e 2", 100},
      {"12d", 12},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumber, TextsWithoutAMantissaDigitGiveZero) {
  for (const char* text : {"", "-", "+", ".", "-.", "abc", "$5", "E5", ".E5", "--5", "   ", "%"}) {
    EXPECT_EQ(ParseNumber(text), 0) << '"' << text << '"';
  }
}

TEST(ParseNumber, TypeMarksThatAreTaken) {
  const ParseCase cases[] = {
      {"7%", 7}, {"7 %", 7},        {"32767%", 32767}, {"-32768%", -32768},
      {"5#", 5}, {"2.5#", 2.5},     {"5!", 5},         {"2.5E1!", 25},
      {"5&", 5}, {"70000&", 70000}, {"0000000%", 0},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumber, MisplacedTypeMarksAreTypeMismatches) {
  for (const char* text : {"7.5%", "7E2%", "70000%", "32768%", "-32769%", "7.%", "7D0%",
                           "1234567890123456789%", "7.5&", "7E2&", "1D1&", ".5&"}) {
    EXPECT_EQ(FaultOf([&] { ParseNumber(text); }), kFaultTypeMismatch) << '"' << text << '"';
  }
}

TEST(ParseNumber, AmpersandForms) {
  const ParseCase cases[] = {
      {"&H1F", 31}, {"&h1f", 31}, {"  &HFF", 255},   {"&O17", 15}, {"&o17", 15},
      {"&17", 15},  {"&18", 1},   {"&H", 0},         {"&", 0},     {"&H1G", 1},
      {"&H 1F", 0}, {"& 17", 0},  {"&HFFFF", 65535},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

// Where a reading stops short of the text's last non-blank character: the value is the one
// read up to there (from the cases above), the stop the index of the first character not taken.
TEST(ReadInPart, TellsWhatIsReadAndWhereTheReadingStops) {
  struct Case {
    std::string text;
    double value;
    std::size_t stop;
  };
  const Case cases[] = {
      {"300,000", 300, 3}, {"30y", 30, 2},    {"$300", 0, 0},     {"12 %", 12, 3},
      {"7%", 7, 1},        {"1.2.3", 1.2, 3}, {" 12abc ", 12, 3}, {"-", 0, 0},
      {"5#", 5, 1},        {"&H1G", 1, 3},    {"&H 1F", 0, 3},    {"1 e 2x", 100, 5},
  };
  for (const Case& c : cases) {
    const auto part = ReadInPart(c.text);
    ASSERT_TRUE(part) << '"' << c.text << '"';
    EXPECT_EQ(part->value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(part->stop, c.stop) << '"' << c.text << '"';
  }
}

// Read to the end (blanks anywhere are skipped), nothing typed, or a text that faults: the
// form's own reading stands.
TEST(ReadInPart, NothingForATextReadWholeOrOneThatFaults) {
  for (const char* text : {"300000", " 1 000 ", ". 5", "", "   ", "1.5E3", "2E+", "&H1F", "&",
                           "+.5", "7.5%", "70000%", "1E999"}) {
    EXPECT_FALSE(ReadInPart(text)) << '"' << text << '"';
  }
}

TEST(ParseNumber, TakesAtMostEighteenSignificantDigits) {
  // Doubles near 2^60 = 1152921504606846976 are 256 apart, so 2^60 + 128 = ...847104 is the
  // midpoint. All 19 digits of ...847105 would round up to 2^60 + 256; 18 digits read it as
  // ...847100, below the midpoint, giving 2^60. Leading zeros do not count.
  EXPECT_EQ(ParseNumber("1152921504606847105"), std::ldexp(1.0, 60));
  EXPECT_EQ(ParseNumber("0001152921504606847105"), std::ldexp(1.0, 60));
  // Near 2^50 doubles are 1/4 apart, the midpoint is 2^50 + 0.125 = 1125899906842624.125;
  // the fourth decimal of ...624.1251 would take it above, but only ...624.12 is read.
  EXPECT_EQ(ParseNumber("1125899906842624.1251"), std::ldexp(1.0, 50));
}

TEST(ParseNumber, ScalesInExtendedPrecisionBeforeTheOneRounding) {
  // 10^27 = 5^27 * 2^27 with 5^27 < 2^64 is exact in the extended format, so 6 * 10^27 is
  // rounded once, to the double nearest 6E27. In double arithmetic 10^27 is rounded first and
  // the product lands one unit above (6.000000000000001e+27); likewise for 6819 / 10^23.
  EXPECT_EQ(ParseNumber("6E27"), 6E27);
  EXPECT_EQ(ParseNumber("6.819E-20"), 6.819E-20);
}

TEST(ParseNumber, BeyondTheRangeOfADoubleIsAnOverflow) {
  const std::string texts[] = {"1E309", "1.8D308", "-1E309", "1E99999999",
                               "&H1" + std::string(256, '0')};
  for (const std::string& text : texts) {
    EXPECT_EQ(FaultOf([&] { ParseNumber(text); }), kFaultOverflow) << '"' << text << '"';
  }
  EXPECT_EQ(ParseNumber("1.7976931348623157E308"), std::numeric_limits<double>::max());
  // Too small, or zero with any exponent, is no fault.
  EXPECT_EQ(ParseNumber("1E-400"), 0);
  EXPECT_EQ(ParseNumber("0E999"), 0);
}

TEST(NearestInteger, TiesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int16_t nearest;
  };
  const Case cases[] = {
      {2.5, 2},         {3.5, 4},           {-2.5, -2},         {359.5, 360}, {0.5, 0},
      {1.5, 2},         {-0.5, 0},          {-1.5, -2},         {1.4999, 1},  {2.5001, 3},
      {32767.4, 32767}, {-32768.4, -32768}, {-32768.5, -32768},
  };
  for (const Case& c : cases) EXPECT_EQ(NearestInteger(c.value), c.nearest) << c.value;
}

TEST(NearestInteger, OutsideTheSixteenBitRangeIsAnOverflow) {
  // 32767.5 is a tie whose even neighbour is 32768; -32768.5 goes to -32768 and stays in range.
  for (double value :
       {32767.5, 32768.0, -32768.6, -32769.0, 1E10, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(FaultOf([&] { NearestInteger(value); }), kFaultOverflow) << value;
  }
}

}  // namespace
}  // namespace vantrel
