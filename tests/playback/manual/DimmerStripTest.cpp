/*
 * Checks the manual dimmer strips. A move writes the first fixture's mapped value to each selected
 * fixture's own channel and holds it, and refresh reads the last finished frame and the mode.
 * Releasing Auto frees the channel, or removes it from every scene while editing. The dimmer list
 * hides strips that a fixture lacks or that fall past the space.
 */
#include <gtest/gtest.h>

#include "ManualFixtures.h"
#include "playback/manual/ManualLight.h"
#include "playback/manual/ManualStrips.h"

namespace {

TEST(DimmerStripTest, WritesTheFirstFixtureMappedValueToEveryFixtureOwnChannel) {
  LuDmxSpace space;
  LuLightControl light{space};
  const FixtureSelection selection = mixedSelection();
  EXPECT_TRUE(light.update(selection));
  // update reports a change only once for the same selection.
  EXPECT_FALSE(light.update(selection));

  light.strips().move(LuLightControl::kIntensity, 128);

  EXPECT_EQ(valueAt(space, 2), 110);  // 20 + 180 * 128 / 255
  EXPECT_EQ(valueAt(space, 24), 110);
  EXPECT_EQ(valueAt(space, 64), 110);
  EXPECT_TRUE(heldAt(space, 24));
  // The strobe strip is hidden for the scanner and writes nothing.
  light.strips().move(LuLightControl::kStrobe, 255);
  EXPECT_EQ(valueAt(space, 26), 0);
}

TEST(DimmerStripTest, RefreshFollowsTheLastFrameAndShowsManOrAuto) {
  LuDmxSpace space;
  LuLightControl light{space};
  light.update(mixedSelection());
  // 200 is the top of the first fixture's mapped range 20..200, so the bar reads 255.
  space.lock()->SetManual(2, 200);
  finishFrame(space);

  DimmerStripView intensity = light.refresh().strips[LuLightControl::kIntensity];
  EXPECT_TRUE(intensity.visible);
  EXPECT_EQ(intensity.value, 200);
  EXPECT_EQ(intensity.position, 255);
  EXPECT_EQ(intensity.mode, DimmerMode::Man);
  EXPECT_TRUE(intensity.modeDown);
  EXPECT_STREQ(modeCaption(intensity.mode), "Man");
  EXPECT_FALSE(light.refresh().strips[LuLightControl::kStrobe].visible);

  light.strips().releaseAuto(LuLightControl::kIntensity);
  intensity = light.refresh().strips[LuLightControl::kIntensity];
  EXPECT_EQ(intensity.mode, DimmerMode::Auto);
  EXPECT_FALSE(intensity.modeDown);
  // Releasing Auto stops holding the channel on every fixture.
  EXPECT_FALSE(heldAt(space, 24));

  // Pressing Auto down again holds the bar's value once more.
  light.strips().pressAuto(LuLightControl::kIntensity);
  EXPECT_TRUE(heldAt(space, 2));
  EXPECT_EQ(valueAt(space, 64), 200);
}

TEST(DimmerStripTest, InEditModeShowsPrgAndAutoReleaseRemovesTheChannelEverywhere) {
  LuDmxSpace space;
  startEditing(space, 3);
  LuLightControl light{space};
  light.update(mixedSelection());
  space.lock()->editScene = 1;

  // While a sequence is being edited, moving a strip shows PRG instead of Man.
  light.strips().move(LuLightControl::kIntensity, 255);
  DimmerStripView intensity = light.refresh().strips[LuLightControl::kIntensity];
  EXPECT_EQ(intensity.mode, DimmerMode::Prg);
  EXPECT_TRUE(intensity.modeDown);

  // Releasing Auto while editing removes channels 2 and 64 from every scene of the edited
  // sequence.
  light.strips().releaseAuto(LuLightControl::kIntensity);
  intensity = light.refresh().strips[LuLightControl::kIntensity];
  EXPECT_STREQ(modeCaption(intensity.mode), "PRG");
  EXPECT_FALSE(intensity.modeDown);
  auto state = space.lock();
  for (const LuScene& scene : state->editSequence->scenes) {
    EXPECT_FALSE(scene.HasChannel(2));
    EXPECT_FALSE(scene.HasChannel(64));
  }
}

TEST(DimmerStripTest, DimmerListSkipsFixturesWithFewerDimmersAndChannelsBeyondTheSpace) {
  LuDmxSpace space;
  LuStripGroup dimmers = dimmerListStrips(space);
  dimmers.update({installed(shared(dimmerPack("Pack 4", 4)), 1), installed(shared(dimmerPack("Pack 2", 2)), 10)});
  dimmers.move(3, 255);
  dimmers.move(1, 255);
  dimmers.move(40, 255);
  // Strips count from 0 and patch addresses from 1. Strip 3 on the pack at 1 reaches index 3, and
  // strip 1 on the pack at 10 reaches index 10. The two-dimmer pack has no strip 3, so index 12
  // stays unheld.
  EXPECT_EQ(valueAt(space, 3), 255);
  EXPECT_EQ(valueAt(space, 1), 255);
  EXPECT_EQ(valueAt(space, 10), 255);
  EXPECT_FALSE(heldAt(space, 12));

  // Patched at 1022: dimmer 3 is the last channel, dimmer 4 would be past it.
  LuDmxSpace edge;
  LuStripGroup edgeDimmers = dimmerListStrips(edge);
  edgeDimmers.update({installed(shared(dimmerPack("Pack 4", 4)), 1022)});
  EXPECT_TRUE(edgeDimmers.strip(2)->visible());
  EXPECT_FALSE(edgeDimmers.strip(3)->visible());
  edgeDimmers.move(3, 255);
  // A move on the hidden strip writes nothing at all.
  EXPECT_EQ(edge.lock()->values, DmxImage::Values{});
  edgeDimmers.move(2, 255);
  EXPECT_EQ(valueAt(edge, 1023), 255);
  // refresh still reports all 32 strips, hidden ones included.
  EXPECT_EQ(edgeDimmers.refresh().size(), 32u);
}

}  // namespace
