/*
 * Tests that DmxSpaceState ignores out-of-range channels, that live manual values are held through
 * frames until released, and that LuDmxSpace reaches its state through a lock guard.
 */
#include <gtest/gtest.h>

#include "playback/engine/ComputeFrame.h"
#include "playback/engine/DmxSpace.h"

namespace {

TEST(DmxSpaceTest, ChannelsOutsideTheSpaceAreIgnored) {
  DmxSpaceState space;
  // Channels -1 and 1024 both lie outside the space, so no value changes and nothing becomes held.
  space.SetChannel(-1, 5);
  space.SetChannel(1024, 5);
  space.SetManual(1024, 5);
  EXPECT_EQ(space.values, DmxImage::Values{});
  EXPECT_FALSE(space.IsHeld(1024));
  EXPECT_EQ(space.held, decltype(space.held){});
}

TEST(DmxSpaceTest, LiveManualValuesAreHeldUntilReleased) {
  DmxSpaceState space;
  // The 16-bit value 0x1234 splits into coarse 0x12 on channel 100 and fine 0x34 on channel 101.
  space.SetManual16(100, 101, 0x1234);
  space.SetManual(7, 9);
  ComputeFrame(space, false, false);
  EXPECT_EQ(space.values[100], 0x12);
  EXPECT_EQ(space.values[101], 0x34);
  EXPECT_EQ(space.lastFrame[7], 9);
  // Releasing every channel clears all holds, and channel 7, which no engine plays, returns to 0
  // on the next frame.
  for (std::int32_t channel = 0; channel < kDmxChannels; ++channel) space.ReleaseManual(channel);
  ComputeFrame(space, false, false);
  EXPECT_EQ(space.values[7], 0);
  EXPECT_EQ(space.held, decltype(space.held){});
}

TEST(DmxSpaceTest, TheGuardIsTheOnlyWayIn) {
  LuDmxSpace shared;
  {
    // The guard ends at the closing brace, so the later lock can see the value written through it.
    auto guard = shared.lock();
    guard->SetManual(3, 30);
  }
  EXPECT_EQ(shared.lock()->values[3], 30);
}

}  // namespace
