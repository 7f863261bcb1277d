#include "loan/checked_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/fault.h"
#include "support/fault_of.h"

namespace vantrel {
namespace {

using testing::FaultOf;

TEST(StoreSingle, RoundsOnceToNearestEven) {
  // 1 + 2^-24 + 2^-60 lies just above the midpoint between 1 and the next single: rounding it
  // straight to a single goes up, a detour through double (which drops 2^-60) would tie to 1.
  const Extended above_midpoint = 1 + 0x1p-24L + 0x1p-60L;
  EXPECT_EQ(StoreSingle(above_midpoint), 1 + 0x1p-23f);
  EXPECT_EQ(StoreSingle(1 + 0x1p-24L), 1.0f);  // an exact tie goes to even
}

TEST(StoreSingle, FaultsOnlyBeyondTheSingleRange) {
  // Below the midpoint between the largest single and 2^128 the value still rounds to FLT_MAX.
  const Extended midpoint = 0x1.ffffffp127L;
  EXPECT_EQ(StoreSingle(std::nextafter(midpoint, Extended{0})), FLT_MAX);
  EXPECT_EQ(StoreSingle(-std::nextafter(midpoint, Extended{0})), -FLT_MAX);
  EXPECT_EQ(FaultOf([&] { StoreSingle(midpoint); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([&] { StoreSingle(-midpoint); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([] { StoreSingle(1e4000L); }), kFaultOverflow);
  // Underflow is silent.
  EXPECT_EQ(StoreSingle(1e-60L), 0.0f);
}

TEST(CheckedOperations, RaiseTheirFaultNumbers) {
  EXPECT_EQ(FaultOf([] { CheckedDivide(1, 0); }), kFaultDivisionByZero);
  EXPECT_EQ(FaultOf([] { CheckedDivide(0, 0); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([] { CheckedDivide(1e4000L, 1e-4000L); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([] { CheckedLog(0); }), kFaultIllegalFunctionCall);
  EXPECT_EQ(FaultOf([] { CheckedLog(-1); }), kFaultIllegalFunctionCall);
  EXPECT_EQ(FaultOf([] { CheckedPower(0, 2); }), kFaultIllegalFunctionCall);
  EXPECT_EQ(FaultOf([] { CheckedPower(-2, 2); }), kFaultIllegalFunctionCall);
  EXPECT_EQ(FaultOf([] { CheckedPower(10, 5000); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([] { CheckedResult(std::numeric_limits<Extended>::infinity()); }),
            kFaultOverflow);
  EXPECT_EQ(FaultOf([] { CheckedResult(std::numeric_limits<Extended>::quiet_NaN()); }),
            kFaultOverflow);
}

TEST(CheckedOperations, PowerAndLogMatchTheMathematicalValues) {
  // Powers of two have exact logarithms, so the 2^(y log2 x) route is exact for them.
  EXPECT_EQ(CheckedPower(2, 10), 1024.0L);
  EXPECT_EQ(CheckedPower(4, -0.5L), 0.5L);
  EXPECT_EQ(CheckedPower(1, -360), 1.0L);
  EXPECT_EQ(CheckedPower(10, -5000), 0.0L);  // underflow is silent
  EXPECT_EQ(CheckedLog(1), 0.0L);
  // Elsewhere within a few extended ulps of the true value.
  EXPECT_NEAR(CheckedLog(2), 0.693147180559945309417232121458L, 1e-18L);
  EXPECT_NEAR(CheckedPower(10, -7), 1e-7L, 1e-24L);
  EXPECT_NEAR(CheckedPower(1.01L, -360), 0.02781668920935512002L, 1e-18L);
}

TEST(CheckedOperations, SquaresGoThroughTheLogarithm) {
  // n^2 is 2^t with t = 2 log2 n rounded to 64 bits, so it misses the exact square by the error
  // of t: worked out with 300-bit arithmetic, 360^2 comes out 10 extended ulps above 129600,
  // 100^2 2 ulps below, 255^2 3 above, and 12^2 exactly.
  struct Case {
    int n;
    int ulps;
  };
  for (const Case& c : {Case{360, 10}, Case{100, -2}, Case{255, 3}, Case{12, 0}}) {
    const Extended square = Extended(c.n) * c.n;
    const Extended ulp = std::nextafter(square, Extended{1e30}) - square;
    EXPECT_EQ(CheckedPower(c.n, 2), square + c.ulps * ulp) << c.n;
  }
}

TEST(CheckedOperations, PowersRoundTheExponentTimesTheLogarithmOnce) {
  // Expected: t = exponent * log2(base) rounded once to 64 bits, then 2^t rounded to 64 bits,
  // both worked out with 300-bit arithmetic. Rounding log2(base) before the product instead
  // misses every one of them in the last bits.
  struct Case {
    float rate;
    int months;
    Extended power;
  };
  const Case cases[] = {
      {0.02f, 7, 0.870560181284693281576498452567L},
      {0.01f, 360, 0.0278166914254990074090899887169L},
      {0.0999f, 12, 0.31897862115684662794360369753L},
      {0.0075f, 359, 0.0683951565618831803592260303037L},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckedPower(1 + Extended(c.rate), -c.months), c.power) << c.rate << " " << c.months;
  }
}

}  // namespace
}  // namespace vantrel
