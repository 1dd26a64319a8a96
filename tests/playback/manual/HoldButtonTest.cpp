/*
 * Checks that a hold button writes its list's channel values on every selected fixture while
 * pressed, and that release frees only the channels it held. Channels held by other means, such as
 * the intensity set by hand at 2, stay held through a press and release.
 */
#include <gtest/gtest.h>

#include "ManualFixtures.h"
#include "playback/manual/ManualHoldButton.h"

namespace {

TEST(HoldButtonTest, LampOnHoldsWhilePressedAndReleasesExactlyItsChannels) {
  LuDmxSpace space;
  LuHoldButton lampOn{space, lampOnList()};
  FixtureSelection selection = mixedSelection();
  // Holds the scanner's intensity beforehand, so the test can show release leaving it alone.
  space.lock()->SetManual(2, 40);

  lampOn.press(selection);
  EXPECT_TRUE(lampOn.pressed());
  // The scanner's lamp-on sits at 7 with 255; the heads at 20 and 60 write 200 on 27 and 67.
  EXPECT_EQ(valueAt(space, 7), 255);
  EXPECT_EQ(valueAt(space, 27), 200);
  EXPECT_EQ(valueAt(space, 67), 200);

  lampOn.release();
  for (const std::int32_t channel : {7, 27, 67}) EXPECT_FALSE(heldAt(space, channel)) << channel;
  EXPECT_TRUE(heldAt(space, 2));
  EXPECT_FALSE(lampOn.pressed());

  // The lamp-off list of the heads is inactive: nothing to press.
  LuHoldButton lampOff{space, lampOffList()};
  lampOff.press(selection);
  // pressed() stays false when the list has nothing active for the selection.
  EXPECT_FALSE(lampOff.pressed());
}

TEST(HoldButtonTest, ResetOfTwoFixturesWithTwoPairsSetsAndReleasesFourChannels) {
  LuDmxSpace space;
  LuHoldButton reset{space, resetList()};
  // Each head writes 0 on its first channel and 128 sixteen channels on (19/34 and 59/74); the
  // scanner in the middle adds nothing.
  reset.press({installed(headType(), 20), installed(scannerType(), 1), installed(headType(), 60)});
  // Pairs (1, 0) and (16, 128) of each head.
  EXPECT_EQ(valueAt(space, 34), 128);
  EXPECT_EQ(valueAt(space, 74), 128);
  int held = 0;
  // Counting every held channel gives exactly the four pair channels, the ones holding 0 included.
  for (std::int32_t channel = 0; channel < kDmxChannels; ++channel) held += heldAt(space, channel);
  EXPECT_EQ(held, 4);

  reset.release();
  for (const std::int32_t channel : {19, 34, 59, 74}) EXPECT_FALSE(heldAt(space, channel)) << channel;
}

}  // namespace
