/*
 * Exercises the manual control panels (dimmer strips, light, hold buttons, palettes, colour mixer
 * and window choice) against a fresh LuDmxSpace, reading channel values and holds back through
 * small locked helpers. Selections lead with the 8-bit scanner at 1 unless a test reorders them.
 * The first fixture decides what a panel shows and how its bars map, while writes go to each
 * fixture's own channels. Views come from refresh, which follows the frame kept by finishFrame, so
 * tests keep the frame before reading a view of their latest writes.
 */
#include <gtest/gtest.h>

#include "ManualFixtures.h"
#include "playback/manual/ManualColorMixer.h"
#include "playback/manual/ManualHoldButton.h"
#include "playback/manual/ManualLight.h"
#include "playback/manual/ManualPalette.h"
#include "playback/manual/ManualStrips.h"
#include "playback/manual/ManualWindows.h"

namespace {

// Each helper takes the space lock for one read or one call and releases it on return.
std::uint8_t valueAt(LuDmxSpace& space, std::int32_t channel) { return space.lock()->ValueOf(channel); }
bool heldAt(LuDmxSpace& space, std::int32_t channel) { return space.lock()->IsHeld(channel); }
void finishFrame(LuDmxSpace& space) { space.lock()->KeepLastFrame(); }

// The scanner at 1 (intensity 2, mixer 3-5, wheel 6, lamp 7) first, then heads at 20 and 60
// (intensity 24/64, shutter 25, strobe 26, wheel 29, mixer 31-33, lamp 27).
FixtureSelection mixedSelection() {
  return {installed(scannerType(), 1), installed(headType(), 20), installed(headType(), 60)};
}

TEST(DimmerStripTest, WritesTheFirstFixtureMappedValueToEveryFixtureOwnChannel) {
  LuDmxSpace space;
  LuLightControl light{space};
  const FixtureSelection selection = mixedSelection();
  // update reports true for a new selection and false when handed the same one again.
  EXPECT_TRUE(light.update(selection));
  EXPECT_FALSE(light.update(selection));

  light.strips().move(LuLightControl::kIntensity, 128);

  EXPECT_EQ(valueAt(space, 2), 110);  // 20 + 180 * 128 / 255
  // The heads receive the scanner-mapped 110 unchanged on their own intensity channels, and each
  // write is held.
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
  // 200 is the scanner's intensity maximum, so the strip's position reads the top of the bar, 255.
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

  // Releasing Auto frees the intensity channel of every fixture, seen here on the head's 24.
  light.strips().releaseAuto(LuLightControl::kIntensity);
  intensity = light.refresh().strips[LuLightControl::kIntensity];
  EXPECT_EQ(intensity.mode, DimmerMode::Auto);
  EXPECT_FALSE(intensity.modeDown);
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
  // Edits scene 1 of three; the release below must clear the channels from every scene, not just
  // this one.
  space.lock()->editScene = 1;

  light.strips().move(LuLightControl::kIntensity, 255);
  DimmerStripView intensity = light.refresh().strips[LuLightControl::kIntensity];
  // In edit mode a moved strip shows Prg rather than Man.
  EXPECT_EQ(intensity.mode, DimmerMode::Prg);
  EXPECT_TRUE(intensity.modeDown);

  light.strips().releaseAuto(LuLightControl::kIntensity);
  intensity = light.refresh().strips[LuLightControl::kIntensity];
  // After release the mode stays Prg, now shown up.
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
  // The pack of four at 1 covers channels 0 to 3, and the pack of two at 10 covers 9 and 10.
  // Dimmer k of a fixture at start s is channel s - 1 + k.
  dimmers.update({installed(shared(dimmerPack("Pack 4", 4)), 1), installed(shared(dimmerPack("Pack 2", 2)), 10)});
  dimmers.move(3, 255);
  dimmers.move(1, 255);
  // Strip 40 lies beyond every pack and writes nothing.
  dimmers.move(40, 255);
  EXPECT_EQ(valueAt(space, 3), 255);
  EXPECT_EQ(valueAt(space, 1), 255);
  EXPECT_EQ(valueAt(space, 10), 255);
  // Strip 3 would be channel 12 on the pack of two, which has no fourth dimmer, so that fixture is
  // skipped.
  EXPECT_FALSE(heldAt(space, 12));

  // Patched at 1022: dimmer 3 is the last channel, dimmer 4 would be past it.
  LuDmxSpace edge;
  LuStripGroup edgeDimmers = dimmerListStrips(edge);
  // Here the dimmers fall on 1021 to 1024, the last one past the space.
  edgeDimmers.update({installed(shared(dimmerPack("Pack 4", 4)), 1022)});
  EXPECT_TRUE(edgeDimmers.strip(2)->visible());
  EXPECT_FALSE(edgeDimmers.strip(3)->visible());
  edgeDimmers.move(3, 255);
  EXPECT_EQ(edge.lock()->values, DmxImage::Values{});
  edgeDimmers.move(2, 255);
  EXPECT_EQ(valueAt(edge, 1023), 255);
  // refresh gives 32 strip views even though this pack has four dimmers.
  EXPECT_EQ(edgeDimmers.refresh().size(), 32u);
}

TEST(LightTest, ShutterAndStrobeOffWriteTheFunctionValuesAndShowWhichIsActive) {
  LuDmxSpace space;
  LuLightControl light{space};
  FixtureSelection selection = mixedSelection();
  // Moves the scanner to the end, so the head at 20 leads and the shutter is shown.
  std::rotate(selection.begin(), selection.begin() + 1, selection.end());
  light.update(selection);

  light.shutter(true);
  light.strobeOff();
  finishFrame(space);
  EXPECT_EQ(valueAt(space, 25), 255);
  EXPECT_EQ(valueAt(space, 65), 255);
  // The shutter writes 255 on both heads; strobe-off puts 5 on the first head's strobe channel 26.
  EXPECT_EQ(valueAt(space, 26), 5);
  LightView view = light.refresh();
  EXPECT_TRUE(view.shutterShown && view.shutterOn && view.strobeOff);
  EXPECT_FALSE(view.shutterOff);

  light.shutter(false);
  finishFrame(space);
  view = light.refresh();
  EXPECT_TRUE(view.shutterOff);
  EXPECT_FALSE(view.shutterOn);
}

TEST(HoldButtonTest, LampOnHoldsWhilePressedAndReleasesExactlyItsChannels) {
  LuDmxSpace space;
  LuHoldButton lampOn{space, lampOnList()};
  FixtureSelection selection = mixedSelection();
  // Holds the scanner's intensity first; release must leave it held.
  space.lock()->SetManual(2, 40);

  lampOn.press(selection);
  EXPECT_TRUE(lampOn.pressed());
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
  EXPECT_FALSE(lampOff.pressed());
}

TEST(HoldButtonTest, ResetOfTwoFixturesWithTwoPairsSetsAndReleasesFourChannels) {
  LuDmxSpace space;
  LuHoldButton reset{space, resetList()};
  // Each head sets 0 on its first channel and 128 sixteen on; the scanner contributes nothing.
  reset.press({installed(headType(), 20), installed(scannerType(), 1), installed(headType(), 60)});
  // Pairs (1, 0) and (16, 128) of each head.
  EXPECT_EQ(valueAt(space, 34), 128);
  EXPECT_EQ(valueAt(space, 74), 128);
  int held = 0;
  // Counts all held channels: the heads' four pair channels 19, 34, 59 and 74, including those
  // holding 0.
  for (std::int32_t channel = 0; channel < kDmxChannels; ++channel) held += heldAt(space, channel);
  EXPECT_EQ(held, 4);

  reset.release();
  for (const std::int32_t channel : {19, 34, 59, 74}) EXPECT_FALSE(heldAt(space, channel)) << channel;
}

TEST(PaletteTest, SlotClicksWriteEachFixtureOwnSlotAndSkipShorterWheels) {
  LuDmxSpace space;
  LuPaletteControl colour{space, Wheel::Colour};
  // The head leads with three colour slots on its wheel at 29; the scanner's wheel at 6 has a
  // single slot at 50.
  colour.update({installed(headType(), 20), installed(scannerType(), 1)});
  ASSERT_TRUE(colour.shown());

  colour.click(1);
  finishFrame(space);
  EXPECT_EQ(valueAt(space, 29), 16);
  // Slot 1 exists only on the head, so the scanner's one-slot wheel is skipped.
  EXPECT_FALSE(heldAt(space, 6));
  // Highlight and slot count come from the first fixture.
  EXPECT_EQ(colour.refresh().highlighted, 1u);
  EXPECT_EQ(colour.refresh().slots, 3u);

  colour.click(0);
  EXPECT_EQ(valueAt(space, 6), 50);
  colour.click(3);
  space.lock()->SetManual(29, 17);
  finishFrame(space);
  // 17 matches none of the head's slot values, so no slot is highlighted.
  EXPECT_FALSE(colour.refresh().highlighted);

  LuPaletteControl gobo2{space, Wheel::Gobo2};
  gobo2.update({installed(headType(), 20)});
  EXPECT_FALSE(gobo2.shown());
}

TEST(ColorMixerTest, BarsShowTheFirstFixtureNativeValuesAndOtherModesGetComplements) {
  LuDmxSpace space;
  LuColorMixerControl mixer{space};
  mixer.update(mixedSelection());  // RGB scanner first

  // With the RGB scanner first, bar 0 is red: the scanner gets red 255, and the heads get the
  // complement of the whole colour, cyan 0 with magenta and yellow 255.
  mixer.move(0, 255);
  EXPECT_EQ(valueAt(space, 3), 255);
  EXPECT_EQ(valueAt(space, 4), 0);
  EXPECT_EQ(valueAt(space, 31), 0);  // cyan
  EXPECT_EQ(valueAt(space, 32), 255);
  EXPECT_EQ(valueAt(space, 33), 255);

  // Now the CMY head leads, so bar 0 is cyan.
  mixer.update({installed(headType(), 20), installed(scannerType(), 1)});  // CMY head first
  mixer.move(0, 255);
  // Yellow's range starts at 10: bar 0 means 10 on the head, 245 of blue on the scanner.
  EXPECT_EQ(valueAt(space, 31), 255);
  EXPECT_EQ(valueAt(space, 33), 10);
  EXPECT_EQ(valueAt(space, 3), 0);
  EXPECT_EQ(valueAt(space, 5), 245);

  finishFrame(space);
  EXPECT_EQ(mixer.refresh().swatch, (Rgb{0, 255, 245}));
}

TEST(ColorMixerTest, ColourDialogGivesRgbAsItIsAndCmyComplemented) {
  LuDmxSpace space;
  LuColorMixerControl mixer{space};
  mixer.update(mixedSelection());
  // The RGB scanner takes 10/20/30 unchanged. The heads take 255 minus each, so cyan is 245 at 31
  // and the second head's yellow is 225 at 73.
  mixer.chooseColour({10, 20, 30});
  EXPECT_EQ(valueAt(space, 3), 10);
  EXPECT_EQ(valueAt(space, 5), 30);
  EXPECT_EQ(valueAt(space, 31), 245);
  EXPECT_EQ(valueAt(space, 73), 225);
  finishFrame(space);
  EXPECT_EQ(mixer.refresh().swatch, (Rgb{10, 20, 30}));
}

TEST(ManualWindowsTest, TheFirstFixtureDecidesWhichWindowsShow) {
  const auto head = installed(headType(), 20);
  const auto scanner = installed(scannerType(), 1);
  // The scanner leads, so Optic, Gobo and Dimmers are left out, though the head alone would show
  // them.
  EXPECT_EQ(windowsFor({scanner, head}),
            (std::vector{ManualWindow::Light, ManualWindow::Lamp, ManualWindow::Colour, ManualWindow::ColourMixer,
                         ManualWindow::PanTilt, ManualWindow::Reset}));
  EXPECT_EQ(windowsFor({head}), (std::vector{ManualWindow::Light, ManualWindow::Lamp, ManualWindow::Optic,
                                             ManualWindow::Gobo, ManualWindow::Colour, ManualWindow::ColourMixer,
                                             ManualWindow::PanTilt, ManualWindow::Dimmers, ManualWindow::Reset}));
  EXPECT_TRUE(windowsFor({}).empty());
  // A null first entry shows no windows.
  EXPECT_TRUE(windowsFor({nullptr}).empty());
  // With the second argument true, Light is hidden for the head.
  EXPECT_FALSE(windowShown(ManualWindow::Light, true, {head}));
  EXPECT_EQ(fixtureCaption(*scanner), "Fixture 1 -> Scanner");
  EXPECT_STREQ(windowTitle(ManualWindow::ColourMixer), "Color mixer");
}

TEST(ManualWindowsTest, EmptySelectionWritesNothing) {
  LuDmxSpace space;
  LuLightControl light{space};
  LuColorMixerControl mixer{space};
  LuPaletteControl colour{space, Wheel::Colour};
  LuHoldButton reset{space, resetList()};
  light.update({});
  mixer.update({});
  colour.update({});
  light.strips().move(LuLightControl::kIntensity, 255);
  light.shutter(true);
  mixer.move(0, 255);
  mixer.chooseColour({1, 2, 3});
  colour.click(0);
  reset.press({});
  reset.release();
  // None of the calls on empty selections wrote a channel, and the light view is two default
  // strips.
  EXPECT_EQ(space.lock()->values, DmxImage::Values{});
  EXPECT_EQ(light.refresh(), (LightView{.strips = {DimmerStripView{}, DimmerStripView{}}}));
}

}  // namespace
