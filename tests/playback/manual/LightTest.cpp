/*
 * Checks what shutter and strobe-off write and the view read back once the frame is kept. The
 * selection is reordered so that it leads with a head.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ManualFixtures.h"
#include "playback/manual/ManualLight.h"

namespace {

TEST(LightTest, ShutterAndStrobeOffWriteTheFunctionValuesAndShowWhichIsActive) {
  LuDmxSpace space;
  LuLightControl light{space};
  FixtureSelection selection = mixedSelection();
  // Moves the scanner to the end, so the head at 20 is first.
  std::rotate(selection.begin(), selection.begin() + 1, selection.end());
  light.update(selection);

  light.shutter(true);
  light.strobeOff();
  // refresh reads the kept frame, so finishFrame runs before each view.
  finishFrame(space);
  EXPECT_EQ(valueAt(space, 25), 255);
  EXPECT_EQ(valueAt(space, 65), 255);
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

}  // namespace
