/*
 * Checks that palette slot clicks write each fixture's own slot value, skipping fixtures whose
 * wheel is too short, and what the view highlights.
 */
#include <gtest/gtest.h>

#include "ManualFixtures.h"
#include "playback/manual/ManualPalette.h"

namespace {

TEST(PaletteTest, SlotClicksWriteEachFixtureOwnSlotAndSkipShorterWheels) {
  LuDmxSpace space;
  LuPaletteControl colour{space, Wheel::Colour};
  colour.update({installed(headType(), 20), installed(scannerType(), 1)});
  ASSERT_TRUE(colour.shown());

  colour.click(1);
  finishFrame(space);
  EXPECT_EQ(valueAt(space, 29), 16);
  // The scanner's wheel has one slot, so slot 1 leaves channel 6 untouched.
  EXPECT_FALSE(heldAt(space, 6));
  EXPECT_EQ(colour.refresh().highlighted, 1u);
  EXPECT_EQ(colour.refresh().slots, 3u);

  colour.click(0);
  EXPECT_EQ(valueAt(space, 6), 50);
  colour.click(3);
  space.lock()->SetManual(29, 17);
  finishFrame(space);
  // 17 matches none of the head's slot values, so nothing is highlighted.
  EXPECT_FALSE(colour.refresh().highlighted);

  LuPaletteControl gobo2{space, Wheel::Gobo2};
  gobo2.update({installed(headType(), 20)});
  EXPECT_FALSE(gobo2.shown());
}

}  // namespace
