// Messages name a fault in words first and by number after, in the forms users are shown.
#include "core/fault_words.h"

#include <gtest/gtest.h>

#include "core/fault.h"

namespace vantrel {
namespace {

TEST(NamedFault, GivesTheWordsThenTheNumber) {
  EXPECT_EQ(NamedFault(kFaultDivisionByZero), "division by zero (fault 11)");
  EXPECT_EQ(NamedFault(kFaultOutOfPaper), "printer out of paper (fault 27)");
  EXPECT_EQ(NamedFault(kFaultTypeMismatch, " in \"6.25%\""),
            "misplaced type mark in \"6.25%\" (fault 13)");
  // A number the program never raises still reads as a fault, not as a blank.
  EXPECT_EQ(NamedFault(99), "run-time fault (fault 99)");
}

TEST(FaultWords, EveryFaultTheProgramRaisesHasWordsOfItsOwn) {
  for (const int16_t number :
       {kFaultIllegalFunctionCall, kFaultOverflow, kFaultDivisionByZero, kFaultTypeMismatch,
        kFaultDeviceFault, kFaultOutOfPaper, kFaultDeviceIo}) {
    EXPECT_NE(FaultWords(number), FaultWords(99)) << number;
  }
}

}  // namespace
}  // namespace vantrel
