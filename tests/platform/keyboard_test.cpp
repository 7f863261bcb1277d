// Waiting for a key takes it; the timed pause leaves it for the next read.
#include <gtest/gtest.h>

#include <chrono>

#include "kit_fixture.h"
#include "platform/platform.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;

// Scripts keys and passing time on the fixture's console, then checks which keys WaitKey and
// PauseForKey use up and how long they wait. The protected base still gives the tests, which
// derive from this class, console and platform.
class Keyboard : public ::testing::Test, protected testing::KitFixture {};

TEST_F(Keyboard, WaitKeyWaitsWithoutLimitAndTakesTheKey) {
  console.Type("a").Press(ExtendedKey(keys::kScanUp));
  std::chrono::milliseconds seen{0};
  console.on_wait = [&seen](const TextScreen&, std::chrono::milliseconds timeout) {
    seen = timeout;
  };
  EXPECT_EQ(WaitKey(*platform), CharKey('a'));
  // A wait without limit reaches the console as a negative timeout. Since seen starts at 0, a hook
  // that never ran fails here too.
  EXPECT_LT(seen.count(), 0);
  EXPECT_EQ(WaitKey(*platform), ExtendedKey(keys::kScanUp));
  EXPECT_TRUE(console.Finished());
}

TEST_F(Keyboard, PauseEndedByAKeyLeavesTheKeyUnread) {
  console.Type("7");
  PauseForKey(*platform, 4s);
  EXPECT_EQ(console.timed_pauses, 1);
  EXPECT_EQ(console.elapsed, 0ms);
  EXPECT_EQ(console.KeysLeft(), 1u);
  EXPECT_EQ(WaitKey(*platform), CharKey('7'));
}

TEST_F(Keyboard, PauseWithoutAKeyLastsItsFullLength) {
  // Time comes before the key in the script, so the pause runs out first.
  console.TimePasses().Type("x");
  PauseForKey(*platform, 4s);
  EXPECT_EQ(console.elapsed, 4000ms);
  EXPECT_EQ(WaitKey(*platform), CharKey('x'));
}

}  // namespace
}  // namespace vantrel
