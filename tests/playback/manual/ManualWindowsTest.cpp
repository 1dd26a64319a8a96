/*
 * Checks which manual windows a selection opens, with the first fixture deciding. It also checks
 * the fixture caption and a window title. A second test shows that every control left with an
 * empty selection writes nothing and shows default strips.
 */
#include <gtest/gtest.h>

#include "ManualFixtures.h"
#include "playback/manual/ManualColorMixer.h"
#include "playback/manual/ManualHoldButton.h"
#include "playback/manual/ManualLight.h"
#include "playback/manual/ManualPalette.h"
#include "playback/manual/ManualWindows.h"

namespace {

TEST(ManualWindowsTest, TheFirstFixtureDecidesWhichWindowsShow) {
  const auto head = installed(headType(), 20);
  const auto scanner = installed(scannerType(), 1);
  // The scanner leads, so windows only the head offers (Optic, Gobo, Dimmers) are left out.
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
  // None of the calls above may write a channel, even the hold button press and release.
  EXPECT_EQ(space.lock()->values, DmxImage::Values{});
  EXPECT_EQ(light.refresh(), (LightView{.strips = {DimmerStripView{}, DimmerStripView{}}}));
}

}  // namespace
