#include "loan/checked_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "core/fault.h"
#include "core/steps.h"
#include "support/extended_bits.h"
#include "support/fault_of.h"

namespace vantrel {
namespace {

using testing::Bits;
using testing::FaultOf;

// 0x1.ffffffp127, halfway between the largest single and 2^128, and the value one extended ulp
// below it.
const Extended kSingleMidpoint = 0x1.ffffffp127;
const Extended kBelowSingleMidpoint = Bits(0xFFFFFF7FFFFFFFFF, 0x3FFF + 127);
// About 10^4000 and 10^-4000: far outside a double, well inside the extended range.
const Extended kHuge = Scale(Extended(1), 13300);
const Extended kTiny = Scale(Extended(1), -13300);

TEST(StoreSingle, RoundsOnceToNearestEven) {
  // 1 + 2^-24 + 2^-60 lies just above the midpoint between 1 and the next single: rounding it
  // straight to a single goes up, a detour through double (which drops 2^-60) would tie to 1.
  const Extended above_midpoint = Extended(1) + 0x1p-24 + 0x1p-60;
  EXPECT_EQ(StoreSingle(above_midpoint), 1 + 0x1p-23f);
  EXPECT_EQ(StoreSingle(Extended(1) + 0x1p-24), 1.0f);  // an exact tie goes to even
}

TEST(StoreSingle, FaultsOnlyBeyondTheSingleRange) {
  // Below the midpoint between the largest single and 2^128 the value still rounds to FLT_MAX.
  EXPECT_EQ(StoreSingle(kBelowSingleMidpoint), FLT_MAX);
  EXPECT_EQ(StoreSingle(-kBelowSingleMidpoint), -FLT_MAX);
  EXPECT_EQ(FaultOf([&] { StoreSingle(kSingleMidpoint); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([&] { StoreSingle(-kSingleMidpoint); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([] { StoreSingle(kHuge); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([] { StoreSingle(Extended(0) / 0); }), kFaultOverflow);  // not a number
  // Underflow is silent.
  EXPECT_EQ(StoreSingle(1e-60), 0.0f);
}

// A store step: a value in range is stored without a word to the handler; one beyond the range
// goes to the handler as Fault(6) until it skips the store (a repeated store faults again), and
// the target keeps its value.
TEST(StoreStep, StoresOrHandsTheOverflowToTheHandlerUntilItSkips) {
  struct Case {
    const char* name;
    Extended value;
    std::vector<Recovery> answers;  // the handler's answers, in turn
    float stored;
  };
  const Case cases[] = {
      {"in range", kBelowSingleMidpoint, {}, FLT_MAX},
      {"underflow", kTiny, {}, 0.0f},
      {"skipped", kSingleMidpoint, {Recovery::SkipStep}, 7.0f},
      {"repeated twice, then skipped",
       -kHuge,
       {Recovery::RepeatStep, Recovery::RepeatStep, Recovery::SkipStep},
       7.0f},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> faults;
    ErrorHandling errors;
    errors.handle = [&](ErrorHandlerKind, int16_t fault) {
      faults.push_back(fault);
      return c.answers[faults.size() - 1];
    };
    float target = 7;
    StoreStep(errors, target, c.value);
    EXPECT_EQ(target, c.stored) << c.name;
    EXPECT_EQ(faults, std::vector<int16_t>(c.answers.size(), kFaultOverflow)) << c.name;
  }
  // With no handler installed the fault goes on to the caller.
  ErrorHandling none;
  float target = 7;
  EXPECT_EQ(FaultOf([&] { StoreStep(none, target, kHuge); }), kFaultOverflow);
  EXPECT_EQ(target, 7.0f);
}

TEST(CheckedOperations, RaiseTheirFaultNumbers) {
  EXPECT_EQ(FaultOf([] { CheckedDivide(1, 0); }), kFaultDivisionByZero);
  EXPECT_EQ(FaultOf([] { CheckedDivide(0, 0); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([] { CheckedDivide(kHuge, kTiny); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([] { CheckedLog(0); }), kFaultIllegalFunctionCall);
  EXPECT_EQ(FaultOf([] { CheckedLog(-1); }), kFaultIllegalFunctionCall);
  EXPECT_EQ(FaultOf([] { CheckedPower(0, 2); }), kFaultIllegalFunctionCall);
  EXPECT_EQ(FaultOf([] { CheckedPower(-2, 2); }), kFaultIllegalFunctionCall);
  EXPECT_EQ(FaultOf([] { CheckedPower(10, 5000); }), kFaultOverflow);
  // A product y log2 x that is itself infinite leaves no fraction to raise 2 to; a finite one
  // far beyond the range overflows, or underflows silently.
  EXPECT_EQ(FaultOf([] { CheckedPower(4, Bits(~uint64_t{0}, 0x7FFE)); }), kFaultOverflow);
  EXPECT_EQ(FaultOf([] { CheckedPower(kHuge, kHuge); }), kFaultOverflow);
  EXPECT_EQ(CheckedPower(kHuge, -kHuge), 0);
  EXPECT_EQ(FaultOf([] { CheckedResult(std::numeric_limits<double>::infinity()); }),
            kFaultOverflow);
  EXPECT_EQ(FaultOf([] { CheckedResult(std::numeric_limits<double>::quiet_NaN()); }),
            kFaultOverflow);
}

TEST(CheckedOperations, PowerAndLogMatchTheMathematicalValues) {
  // Powers of two have exact logarithms, so the 2^(y log2 x) route is exact for them.
  EXPECT_EQ(CheckedPower(2, 10), 1024);
  EXPECT_EQ(CheckedPower(4, -0.5), 0.5);
  EXPECT_EQ(CheckedPower(1, -360), 1);
  EXPECT_EQ(CheckedPower(10, -5000), 0);  // underflow is silent
  EXPECT_EQ(CheckedLog(1), 0);
  // ln 2 is ln 2 rounded to the format times log2 2 = 1: that constant exactly.
  EXPECT_EQ(CheckedLog(2).Bits(), (ExtendedBits{0xB17217F7D1CF79AC, 0x3FFE}));
  // Elsewhere within a few extended ulps of the true value (10^-7's ulp is 2^-87, 6.5e-27).
  EXPECT_LT(Abs(CheckedPower(10, -7) - Extended(1) / 10000000), 1e-25);
  // 1.01 rounded to the format, as the division gives it; 1.01^-360 = 0.02781668920935512002...
  const Extended base = Extended(101) / 100;
  const Extended power = Extended(int64_t{2781668920935512002}) / 1e20;
  EXPECT_LT(Abs(CheckedPower(base, -360) - power), 1e-18);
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
    const ExtendedBits square = (Extended(c.n) * c.n).Bits();
    const Extended expected = Bits(square.significand + c.ulps, square.sign_exponent);
    EXPECT_EQ(CheckedPower(c.n, 2), expected) << c.n;
  }
}

TEST(CheckedOperations, PowersRoundTheExponentTimesTheLogarithmOnce) {
  // Expected: t = exponent * log2(base) rounded once to 64 bits, then 2^t as the steps build it
  // (2^f - 1 rounded once for the fraction f of t, plus one, scaled), worked out with 100-digit
  // decimal arithmetic. Rounding log2(base) before the product instead misses every one of them
  // in the last bits.
  struct Case {
    float rate;
    int months;
    ExtendedBits power;
  };
  const Case cases[] = {
      {0.02f, 7, {0xDEDD0833D14D81BD, 0x3FFE}},      // 0.870560181284693281576498452567
      {0.01f, 360, {0xE3DFD47E92FACD4B, 0x3FF9}},    // 0.0278166914254990074090899887169
      {0.0999f, 12, {0xA3512A73FBD122BB, 0x3FFD}},   // 0.31897862115684662794360369753
      {0.0075f, 359, {0x8C12C2851ACDE9A7, 0x3FFB}},  // 0.0683951565618831803592260303037
      // The monthly rate of 10.212 %, 0x1.16db0ep-7: 2^f - 1 lies 0.016 ulp from a midpoint,
      // and an AMD coprocessor's f2xm1 rounds it the wrong way, which moves the payment of
      // 494793 over 86 months by a single's ulp.
      {0x1.16db0ep-7f, 86, {0xF70AED48B08AE8DE, 0x3FFD}},  // 0.482505240557903842...
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckedPower(1 + Extended(c.rate), -c.months).Bits(), c.power)
        << c.rate << " " << c.months;
  }
}

}  // namespace
}  // namespace vantrel
