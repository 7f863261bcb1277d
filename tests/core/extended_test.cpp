// Every expectation is a bit pattern worked out by hand from the rules of IEEE rounding, or, for
// the logarithm and the power of two, with 100-digit decimal arithmetic (no MPFR, no x87). The
// same tests run against both implementations, so they also show that the two agree.
#include "core/extended.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "support/extended_bits.h"

namespace vantrel {

inline void PrintTo(const ExtendedBits& bits, std::ostream* out) {
  *out << std::hex << bits.sign_exponent << ':' << bits.significand << std::dec;
}

namespace {

using testing::Bits;
using testing::kBiasOfOne;
using testing::kTopBit;

constexpr uint64_t kAllOnes = ~uint64_t{0};
const Extended kLargest = Bits(kAllOnes, 0x7FFE);
const Extended kSmallestSubnormal = Bits(1, 0);

ExtendedBits Image(uint64_t significand, uint16_t sign_exponent) {
  return {significand, sign_exponent};
}

TEST(Extended, BitsRoundTripForEveryKindOfValue) {
  const ExtendedBits images[] = {
      {0, 0},                        // +0
      {0, 0x8000},                   // -0
      {1, 0},                        // the smallest subnormal, 2^-16445
      {kTopBit - 1, 0},              // the largest subnormal
      {kTopBit, 1},                  // the smallest normal, 2^-16382
      {kTopBit, kBiasOfOne},         // 1
      {kAllOnes, 0x7FFE},            // the largest finite value
      {kTopBit, 0x7FFF},             // +infinity
      {kTopBit, 0xFFFF},             // -infinity
      {0x123456789ABCDEF1, 0xC123},  // a negative normal value
  };
  for (const ExtendedBits& image : images) {
    EXPECT_EQ(Extended::FromBits(image).Bits(), image);
  }
  EXPECT_TRUE(IsNan(Bits(0xC000000000000000, 0xFFFF)));
}

TEST(Extended, IntegersFloatsAndDoublesEnterExactly) {
  struct Case {
    Extended value;
    ExtendedBits image;
  };
  const Case cases[] = {
      {1, {kTopBit, kBiasOfOne}},
      {-3, {0xC000000000000000, 0xC000}},
      {0.1f, {0xCCCCCD0000000000, 0x3FFB}},         // 0x1.99999ap-4
      {0.1, {0xCCCCCCCCCCCCD000, 0x3FFB}},          // 0x1.999999999999ap-4
      {FLT_TRUE_MIN, {kTopBit, kBiasOfOne - 149}},  // a subnormal single is normal here
      {std::numeric_limits<double>::denorm_min(), {kTopBit, kBiasOfOne - 1074}},
      {-0.0, {0, 0x8000}},
      {INT64_MAX, {kAllOnes - 1, kBiasOfOne + 62}},  // 2^63 - 1: 63 ones
      {uint64_t{UINT64_MAX}, {kAllOnes, kBiasOfOne + 63}},
      {int16_t{-32768}, {kTopBit, 0xC000 + 14}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.Bits(), c.image);
}

TEST(Extended, SumsRoundToNearestEven) {
  const Extended one = 1;
  const Extended half_ulp = Bits(kTopBit, kBiasOfOne - 64);  // 2^-64: half of 1's last place
  // 1 + 2^-64 lies halfway between 1 and 1 + 2^-63: the even neighbour, 1.
  EXPECT_EQ((one + half_ulp).Bits(), Image(kTopBit, kBiasOfOne));
  // 1 + 2^-63 + 2^-64 lies halfway between an odd and an even significand: up to 1 + 2^-62.
  EXPECT_EQ((Bits(kTopBit | 1, kBiasOfOne) + half_ulp).Bits(), Image(kTopBit | 2, kBiasOfOne));
  // Exact cancellation gives +0 when rounding to nearest; -0 + -0 stays -0.
  EXPECT_EQ((one - one).Bits(), Image(0, 0));
  EXPECT_EQ((Extended(-0.0) + Extended(-0.0)).Bits(), Image(0, 0x8000));
  // A product and a quotient rounded once. 3 (1 + 2^-63) = 3 + 2^-62 + 2^-63 needs 65 bits: the
  // dropped 2^-63 is half an ulp and the kept significand is odd, so up, to 3 + 2^-61. 1/3 is
  // 0.010101... in binary: the first dropped bits 1010... are above half, so up.
  EXPECT_EQ((Extended(3) * Bits(kTopBit | 1, kBiasOfOne)).Bits(),
            Image(0xC000000000000002, kBiasOfOne + 1));
  EXPECT_EQ((Extended(1) / 3).Bits(), Image(0xAAAAAAAAAAAAAAAB, kBiasOfOne - 2));
}

TEST(Extended, SubnormalResultsAreRoundedOnce) {
  // (1 + 2^-63) 2^-8000 times (1 - 2^-64) 2^-8446 is 2^-16446 (1 + 2^-64 - 2^-127): just above
  // half the smallest subnormal, so the smallest subnormal. Rounding first to 64 bits would give
  // exactly 2^-16446, a tie that goes to 0.
  const Extended a = Bits(kTopBit | 1, kBiasOfOne - 8000);
  const Extended b = Bits(kAllOnes, kBiasOfOne - 8446 - 1);
  EXPECT_EQ((a * b).Bits(), Image(1, 0));
  // Exactly half the smallest subnormal ties to 0, three halves tie up to 2.
  const Extended half = 0.5;
  EXPECT_EQ((kSmallestSubnormal * half).Bits(), Image(0, 0));
  EXPECT_EQ((Bits(3, 0) * half).Bits(), Image(2, 0));
  // Halving the smallest normal is exact: 2^-16383 is the subnormal 0.1000... .
  EXPECT_EQ((Bits(kTopBit, 1) * half).Bits(), Image(kTopBit >> 1, 0));
}

TEST(Extended, OverflowGoesToInfinity) {
  EXPECT_EQ((kLargest * 2).Bits(), Image(kTopBit, 0x7FFF));
  EXPECT_EQ((kLargest + kLargest).Bits(), Image(kTopBit, 0x7FFF));
  EXPECT_EQ((Extended(-1) / Extended(0)).Bits(), Image(kTopBit, 0xFFFF));
  EXPECT_TRUE(IsNan(Extended(0) / Extended(0)));
  // Half an ulp above the largest value, halfway to 2^16384: the tie goes to the even 2^16384.
  EXPECT_EQ((kLargest + Bits(kTopBit, 0x7FFE - 64)).Bits(), Image(kTopBit, 0x7FFF));
  EXPECT_FALSE(IsFinite(kLargest * 2));
  EXPECT_TRUE(IsFinite(kLargest));
}

TEST(Extended, ToSingleRoundsOnceFromTheSixtyFourBits) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    Extended value;
    float single;
  };
  const Case cases[] = {
      // 1 + 2^-24 + 2^-60 lies above the midpoint between 1 and the next single; through double
      // the 2^-60 would be lost and the tie would go to 1.
      {Bits(kTopBit | uint64_t{1} << 39 | uint64_t{1} << 3, kBiasOfOne), 1 + 0x1p-23f},
      {Bits(kTopBit | uint64_t{1} << 39, kBiasOfOne), 1.0f},  // the tie itself: even
      // 2^-150 (1 + 2^-60), a little above half the smallest subnormal single; through double it
      // would be exactly half and go to 0.
      {Bits(kTopBit | 8, kBiasOfOne - 150), FLT_TRUE_MIN},
      {Bits(kTopBit, kBiasOfOne - 150), 0.0f},
      // 1.5 * 2^-149 ties between 1 and 2 subnormal units: 2, the even one.
      {Bits(0xC000000000000000, kBiasOfOne - 149), 2 * FLT_TRUE_MIN},
      // Just below the smallest normal single by less than half a unit: up to it.
      {Bits(kAllOnes, kBiasOfOne - 127), FLT_MIN},
      // 0x1.ffffffp127 ties between FLT_MAX and 2^128: infinity. One ulp less: FLT_MAX.
      {Bits(0xFFFFFF8000000000, kBiasOfOne + 127), kInfinity},
      {Bits(0xFFFFFF7FFFFFFFFF, kBiasOfOne + 127), FLT_MAX},
      {Bits(0xFFFFFF8000000000, 0x8000 | (kBiasOfOne + 127)), -kInfinity},
      {Bits(kTopBit, kBiasOfOne + 9000), kInfinity},
      {Bits(kAllOnes, kBiasOfOne + 128), kInfinity},
      {Bits(kAllOnes, 0xFFFE), -kInfinity},
      {Bits(kTopBit, kBiasOfOne - 9000), 0.0f},
      {Extended(-0.0), -0.0f},
  };
  for (const Case& c : cases) {
    const float single = static_cast<float>(c.value);
    EXPECT_EQ(single, c.single) << ::testing::PrintToString(c.value);
    EXPECT_EQ(std::signbit(single), std::signbit(c.single)) << ::testing::PrintToString(c.value);
  }
  EXPECT_TRUE(std::isnan(static_cast<float>(Extended(0) / 0)));
}

TEST(Extended, ToDoubleRoundsOnceFromTheSixtyFourBits) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
  struct Case {
    Extended value;
    double result;
  };
  const Case cases[] = {
      // 1 + 2^-53 + 2^-63: above the midpoint, up to 1 + 2^-52; the midpoint itself: even.
      {Bits(kTopBit | uint64_t{1} << 10 | 1, kBiasOfOne), 1 + 0x1p-52},
      {Bits(kTopBit | uint64_t{1} << 10, kBiasOfOne), 1.0},
      // 2^-1075 (1 + 2^-62): above half the smallest subnormal double; exactly half: 0.
      {Bits(kTopBit | 2, kBiasOfOne - 1075), kSmallest},
      {Bits(kTopBit, kBiasOfOne - 1075), 0.0},
      {Bits(kTopBit, kBiasOfOne + 1024), kInfinity},
      {Bits(kTopBit, 0x8000 | (kBiasOfOne + 1024)), -kInfinity},
      {Bits(kTopBit, kBiasOfOne + 9000), kInfinity},
      {Bits(kAllOnes, 0x7FFE), kInfinity},
      // Just below 2^1025, where rounding carries into the next binade.
      {Bits(kAllOnes, kBiasOfOne + 1024), kInfinity},
      // Just below 2^1024 by less than half an ulp of a double: up, to infinity.
      {Bits(kAllOnes, kBiasOfOne + 1023), kInfinity},
      // The largest double and one extended ulp above it: still the largest double.
      {Bits(0xFFFFFFFFFFFFF800, kBiasOfOne + 1023), DBL_MAX},
      {Bits(0xFFFFFFFFFFFFF801, kBiasOfOne + 1023), DBL_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<double>(c.value), c.result) << ::testing::PrintToString(c.value);
  }
}

TEST(Extended, ComparisonsFollowIeee) {
  const Extended nan = Extended(0) / Extended(0);
  EXPECT_TRUE(Extended(-0.0) == Extended(0));
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan < 1);
  EXPECT_FALSE(nan > 1);
  EXPECT_FALSE(nan <= nan);
  EXPECT_TRUE(Extended(1) < Bits(kTopBit | 1, kBiasOfOne));  // one ulp apart
  EXPECT_TRUE(kSmallestSubnormal > 0);
  EXPECT_TRUE(-kSmallestSubnormal < Extended(-0.0));
  EXPECT_TRUE(Extended(-2) < Extended(-1));
  EXPECT_TRUE(Bits(kTopBit, 0xFFFF) < -kLargest);  // -infinity
  EXPECT_TRUE(Bits(kTopBit, 0x7FFF) > kLargest);   // +infinity
  EXPECT_TRUE(Bits(kTopBit, 0x7FFF) == Bits(kTopBit, 0x7FFF));
}

TEST(Extended, WholeNumbers) {
  struct Case {
    Extended value;
    ExtendedBits floor;
    ExtendedBits round_even;
    int64_t truncated;
  };
  const Case cases[] = {
      {2.5, {kTopBit, kBiasOfOne + 1}, {kTopBit, kBiasOfOne + 1}, 2},
      {3.5, {0xC000000000000000, kBiasOfOne + 1}, {kTopBit, kBiasOfOne + 2}, 3},
      {-2.5, {0xC000000000000000, 0xC000}, {kTopBit, 0xC000}, -2},
      {-0.25, {kTopBit, 0xBFFF}, {0, 0x8000}, 0},  // -0 keeps its sign
      {-0.5, {kTopBit, 0xBFFF}, {0, 0x8000}, 0},
      // Just above 1/2: nearest is 1.
      {Bits(kTopBit | 1, kBiasOfOne - 1), {0, 0}, {kTopBit, kBiasOfOne}, 0},
      // 2^64 - 1 is whole already. 2^63 - 1/2: floor and truncation drop the half, the nearest
      // even integer is 2^63.
      {Bits(kAllOnes, kBiasOfOne + 63),
       {kAllOnes, kBiasOfOne + 63},
       {kAllOnes, kBiasOfOne + 63},
       0},
      {Bits(kAllOnes, kBiasOfOne + 62),
       {kAllOnes - 1, kBiasOfOne + 62},
       {kTopBit, kBiasOfOne + 63},
       INT64_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Floor(c.value).Bits(), c.floor) << ::testing::PrintToString(c.value);
    EXPECT_EQ(RoundEven(c.value).Bits(), c.round_even) << ::testing::PrintToString(c.value);
    // 2^64 - 1 does not fit an int64_t: not asked for.
    if (c.value < Scale(Extended(1), 63)) {
      EXPECT_EQ(c.value.ToInteger(), c.truncated) << ::testing::PrintToString(c.value);
    }
  }
  EXPECT_EQ(Abs(Extended(-0.75)).Bits(), Image(0xC000000000000000, kBiasOfOne - 1));
  EXPECT_EQ(Abs(Extended(-0.0)).Bits(), Image(0, 0));
}

TEST(Extended, ScaleIsExactUntilItLeavesTheRange) {
  EXPECT_EQ(Scale(Extended(1.5), -16445).Bits(), Image(2, 0));  // 1.5 units: the tie goes to 2
  EXPECT_EQ(Scale(Extended(1), -16446).Bits(),
            Image(0, 0));  // half the smallest: the tie goes to 0
  EXPECT_EQ(Scale(Extended(1), -16382).Bits(), Image(kTopBit, 1));
  EXPECT_EQ(Scale(Extended(-1), 16383).Bits(), Image(kTopBit, 0xFFFE));
  EXPECT_EQ(Scale(Extended(1), 16384).Bits(), Image(kTopBit, 0x7FFF));
  EXPECT_EQ(Scale(kSmallestSubnormal, 16445).Bits(), Image(kTopBit, kBiasOfOne));
}

TEST(Extended, ScaledLogarithmsAreRoundedOnce) {
  struct Case {
    Extended y;
    Extended x;
    ExtendedBits product;
  };
  const Case cases[] = {
      // Powers of two: exact logarithms, one rounding of the product.
      {3, 8, {0x9000000000000000, kBiasOfOne + 3}},  // 9
      {-1, 1, {0, 0x8000}},                          // -0: the sign of y * +0
      {1, 1, {0, 0}},
      {Bits(kTopBit | 1, kBiasOfOne), 0.5, {kTopBit | 1, 0xBFFF}},
      // Irrational logarithms; this machine's coprocessor misses the first two by one ulp.
      {2, 23, {0x90C10500D63AA659, 0x4002}},
      {-499, Bits(0x8013245860000000, kBiasOfOne), {0xD74180A4E6C70D4A, 0xBFFD}},
      // ln 10 as the program takes it: ln 2 (rounded) times log2 10.
      {Bits(0xB17217F7D1CF79AC, 0x3FFE), 10, {0x935D8DDDAAA8AC17, 0x4000}},
      // A subnormal product: log2 3 * 2^-16440 is 50.72 units of 2^-16445, so 51 of them.
      {Scale(Extended(1), -16440), 3, {51, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaledLog2(c.y, c.x).Bits(), c.product)
        << ::testing::PrintToString(c.y) << " " << ::testing::PrintToString(c.x);
  }
  EXPECT_EQ(ScaledLog2(1, 0).Bits(), Image(kTopBit, 0xFFFF));  // -infinity
  EXPECT_TRUE(IsNan(ScaledLog2(1, -1)));
  EXPECT_TRUE(IsNan(ScaledLog2(0, 0)));
}

TEST(Extended, TwoToTheFractionMinusOneIsRoundedOnce) {
  struct Case {
    Extended f;
    ExtendedBits result;
  };
  const Case cases[] = {
      {0.5, {0xD413CCCFE7799211, 0x3FFD}},
      {-0.5, {0x95F619980C4336F7, 0xBFFD}},
      // 0.015 ulp from a midpoint: where a faithful instruction is likely to miss.
      {Bits(0xF2F08576BCFA5DFF, 0x3FFD), {0xC7632200C8436F8A, 0x3FFD}},
      {-0.0, {0, 0x8000}},
      {1, {kTopBit, kBiasOfOne}},  // 2^1 - 1
      // 2^-16000: the result is f ln 2 to far more than 64 bits, ln 2 rounded up (...79AB|C9E).
      {Scale(Extended(1), -16000), {0xB17217F7D1CF79AC, 0x3FFE - 16000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwoToTheMinusOne(c.f).Bits(), c.result) << ::testing::PrintToString(c.f);
  }
}

TEST(Extended, EveryThreadGetsTheExtendedRange) {
  // MPFR's exponent range belongs to the thread: a thread that has done nothing yet must round
  // below the normal range as the format does, and compute the power's steps likewise.
  Extended product;
  Extended log;
  std::thread worker([&] {
    product = kSmallestSubnormal * 0.5;  // a tie below the smallest: 0
    log = ScaledLog2(Scale(Extended(1), -16440), 3);
  });
  worker.join();
  EXPECT_EQ(product.Bits(), Image(0, 0));
  EXPECT_EQ(log.Bits(), Image(51, 0));
}

#if !VANTREL_SOFTWARE_EXTENDED
// The x87 build rounds to integers with the coprocessor's frndint and scales by setting the
// exponent, so that the program needs no libm; the C library's nearbyintl and scalbnl are an
// independent reference.
// Every kind of value (zeros, subnormals, normals near every boundary, infinities, random images)
// and scales past both ends of the range, in each of the four rounding modes.
long double AsLongDouble(Extended x) {
  const ExtendedBits bits = x.Bits();
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof bits.significand,
              &bits.sign_exponent, sizeof bits.sign_exponent);
  return value;
}

ExtendedBits ImageOf(long double value) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &value, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof bits.sign_exponent);
  return bits;
}

TEST(Extended, RoundingAndScalingAgreeWithTheCLibraryInEveryMode) {
  std::vector<Extended> values = {0,
                                  -0.0,
                                  Bits(kTopBit, 0x7FFF),
                                  Bits(kTopBit, 0xFFFF),
                                  kSmallestSubnormal,
                                  Bits(kAllOnes >> 1, 0),           // the largest subnormal
                                  Bits(uint64_t{3} << 61, 0x8000),  // a negative subnormal
                                  Bits(kTopBit, 1),                 // the smallest normal
                                  kLargest,
                                  -kLargest,
                                  0.25,
                                  0.5,
                                  Bits(kTopBit | 1, kBiasOfOne - 1),
                                  1.5,
                                  2.5,
                                  -2.5,
                                  -3.5,
                                  Bits(kAllOnes, kBiasOfOne + 62),  // 2^63 - 1/2
                                  Bits(kTopBit, kBiasOfOne + 63),   // 2^63
                                  Bits(kAllOnes, kBiasOfOne + 63),  // 2^64 - 1
                                  Bits(kAllOnes, 0x8000 | (kBiasOfOne + 62))};
  std::mt19937_64 random(23);
  for (int i = 0; i < 3000; ++i) {
    const uint64_t significand = random() | kTopBit;
    const auto sign = static_cast<uint16_t>(random() & 0x8000);
    // A third anywhere in the range, a third where the fraction and the integer part mix, a
    // third subnormal.
    const auto exponent = static_cast<uint16_t>(i % 3 == 0   ? 1 + random() % 0x7FFE
                                                : i % 3 == 1 ? kBiasOfOne - 2 + random() % 68
                                                             : 0);
    values.push_back(Bits(exponent == 0 ? significand >> (1 + random() % 63) : significand,
                          static_cast<uint16_t>(sign | exponent)));
  }
  std::vector<int> scales = {INT_MIN, -40000, -32800, -32765, -32764, -16446, -16445,
                             -16383,  -16382, -64,    -1,     0,      1,      63,
                             16383,   16384,  32766,  32767,  40000,  INT_MAX};
  for (int i = 0; i < 40; ++i) scales.push_back(static_cast<int>(random() % 66000) - 33000);
  for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (const Extended x : values) {
      EXPECT_EQ(RoundEven(x).Bits(), ImageOf(std::nearbyint(AsLongDouble(x))))
          << ::testing::PrintToString(x) << " in mode " << mode;
      for (const int n : scales) {
        EXPECT_EQ(Scale(x, n).Bits(), ImageOf(std::scalbn(AsLongDouble(x), n)))
            << ::testing::PrintToString(x) << " * 2^" << n << " in mode " << mode;
      }
    }
  }
  std::fesetround(FE_TONEAREST);
}
#endif

}  // namespace
}  // namespace vantrel
