/*
 * Checks that the colour bars follow the first selected fixture's own colour model and write
 * complements to fixtures of the other model, and that the swatch is read back after a finished
 * frame.
 */
#include <gtest/gtest.h>

#include "ManualFixtures.h"
#include "playback/manual/ManualColorMixer.h"

namespace {

TEST(ColorMixerTest, BarsShowTheFirstFixtureNativeValuesAndOtherModesGetComplements) {
  LuDmxSpace space;
  LuColorMixerControl mixer{space};
  mixer.update(mixedSelection());  // RGB scanner first

  // Red at 255 with the other bars at 0 on the RGB scanner gives 0, 255 and 255 on the CMY head's
  // channels 31 to 33.
  mixer.move(0, 255);
  EXPECT_EQ(valueAt(space, 3), 255);
  EXPECT_EQ(valueAt(space, 4), 0);
  EXPECT_EQ(valueAt(space, 31), 0);  // cyan
  EXPECT_EQ(valueAt(space, 32), 255);
  EXPECT_EQ(valueAt(space, 33), 255);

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
  // The dialog colour goes as it is to the RGB scanner and as 255 minus each part to CMY fixtures:
  // 10 becomes 245 and 30 becomes 225.
  mixer.chooseColour({10, 20, 30});
  EXPECT_EQ(valueAt(space, 3), 10);
  EXPECT_EQ(valueAt(space, 5), 30);
  EXPECT_EQ(valueAt(space, 31), 245);
  EXPECT_EQ(valueAt(space, 73), 225);
  finishFrame(space);
  EXPECT_EQ(mixer.refresh().swatch, (Rgb{10, 20, 30}));
}

}  // namespace
