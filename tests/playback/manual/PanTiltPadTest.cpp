/*
 * Drives the pan/tilt pad over a selection and reads the channels back. moveTo and the arrows take
 * 16-bit positions, which 16-bit types split into coarse and fine bytes and 8-bit types write
 * coarse only. Each fixture's invert and swap apply to its own channels. Outside edit mode the pad
 * holds what it writes, and releaseAuto and pressAuto drop and restore those holds; in edit mode
 * it records linked pan and tilt statuses in the scene instead. Null entries and fixtures that
 * would write past the space are skipped whole.
 */
#include <gtest/gtest.h>

#include "ManualFixtures.h"
#include "playback/manual/ManualPanTilt.h"

namespace {

TEST(PanTiltPadTest, EachFixtureGetsItsOwnSwapInvertAndResolution) {
  LuDmxSpace space;
  LuPanTiltControl pad{space};
  // Head (16-bit) at 1: pan 0/1, tilt 2/3. Inverted pan at 100: 99/100, 101/102. Swapped at 200:
  // pan lands on 201/202, tilt on 199/200. 8-bit scanner at 300: pan 299, tilt 300.
  pad.update({installed(headType(), 1), installed(headType(), 100, {.panInvert = true}),
              installed(headType(), 200, {.swap = true}), installed(scannerType(), 300)});

  // The inverted pan writes 0xFFFF - 0x1234 = 0xEDCB, so 99 gets 0xED and 100 gets 0xCB.
  pad.moveTo(0x1234, 0xABCD);

  struct Expect {
    std::int32_t channel;
    std::uint8_t value;
  };
  for (const Expect e :
       {Expect{0, 0x12}, Expect{1, 0x34}, Expect{2, 0xAB}, Expect{3, 0xCD},  //
        Expect{99, 0xED}, Expect{100, 0xCB}, Expect{101, 0xAB}, Expect{102, 0xCD}, Expect{201, 0x12}, Expect{202, 0x34},
        Expect{199, 0xAB}, Expect{200, 0xCD}, Expect{299, 0x12}, Expect{300, 0xAB}}) {
    EXPECT_EQ(valueAt(space, e.channel), e.value) << e.channel;
    EXPECT_TRUE(heldAt(space, e.channel)) << e.channel;
  }
  // The 8-bit scanner has no fine byte, so nothing is held one past its tilt.
  EXPECT_FALSE(heldAt(space, 301));
}

TEST(PanTiltPadTest, AutoReleasesCoarseAndFineChannelsOnly) {
  LuDmxSpace space;
  LuPanTiltControl pad{space};
  pad.update({installed(headType(), 1), installed(scannerType(), 300)});
  pad.center();
  space.lock()->SetManual(4, 9);  // the head's speed controller, not part of the pad

  pad.releaseAuto();
  // Only the pad's coarse and fine channels are released; channel 4 stays held.
  for (const std::int32_t channel : {0, 1, 2, 3, 299, 300}) EXPECT_FALSE(heldAt(space, channel)) << channel;
  EXPECT_TRUE(heldAt(space, 4));
  EXPECT_FALSE(pad.refresh().held);

  pad.pressAuto();
  // pressAuto writes the pad position again: 0x7FFF after center, split into 0x7F and 0xFF.
  EXPECT_EQ(valueAt(space, 0), 0x7F);
  EXPECT_EQ(valueAt(space, 1), 0xFF);
  EXPECT_TRUE(pad.refresh().held);
}

TEST(PanTiltPadTest, ResolutionAppliesToSixteenBitTypesOnly) {
  LuDmxSpace space;
  LuPanTiltControl pad{space};
  pad.update({installed(headType(), 1)});
  pad.setResolution(16);
  // 17 is refused, so the step stays at 16.
  pad.setResolution(17);
  EXPECT_EQ(pad.mouseStep(), 16);
  pad.moveTo(100, 65530);
  pad.arrow(PadArrow::Left);
  pad.arrow(PadArrow::Down);
  // 100 - 16 = 84, and 65530 + 16 stops at 65535.
  EXPECT_EQ(pad.refresh().x, 84);
  EXPECT_EQ(pad.refresh().y, 65535);
  pad.arrow(PadArrow::Left);
  pad.arrow(PadArrow::Left);
  pad.arrow(PadArrow::Left);
  pad.arrow(PadArrow::Left);
  pad.arrow(PadArrow::Left);
  pad.arrow(PadArrow::Left);
  // Six more steps of 16 from 84 would go below zero and stop at 0.
  EXPECT_EQ(pad.refresh().x, 0);

  pad.update({installed(scannerType(), 1)});
  pad.setResolution(1);
  // An 8-bit type keeps a step of 256 whatever resolution is asked for.
  EXPECT_EQ(pad.mouseStep(), 256);
}

TEST(PanTiltPadTest, EightBitArrowsTakeTheirFixedSteps) {
  LuDmxSpace space;
  LuPanTiltControl pad{space};
  pad.update({installed(scannerType(), 1)});
  pad.center();
  ASSERT_EQ(valueAt(space, 1), 127);

  pad.arrow(PadArrow::Down);
  // Down moves by 511 here: 0x7FFF + 511 = 0x81FE, coarse byte 129. Up then takes 255 off, giving
  // 0x80FF and 128.
  EXPECT_EQ(pad.refresh().y, 0x7FFF + 511);
  EXPECT_EQ(valueAt(space, 1), 129);
  pad.arrow(PadArrow::Up);
  EXPECT_EQ(pad.refresh().y, 0x7FFF + 511 - 255);
  EXPECT_EQ(valueAt(space, 1), 128);
  pad.arrow(PadArrow::Right);
  EXPECT_EQ(pad.refresh().x, 0x7FFF + 511);
  pad.arrow(PadArrow::Left);
  // Right added 511 and Left took 255 off, so x ends 256 above the centre.
  EXPECT_EQ(pad.refresh().x, 0x7FFF + 256);

  // arrowMoved clamps at both ends instead of wrapping.
  EXPECT_EQ(arrowMoved(0x0010, false, true, 256), 0);
  EXPECT_EQ(arrowMoved(0xFF00, true, true, 256), 0xFFFF);
}

TEST(PanTiltPadTest, InEditModeRecordsALinkedPairPerFixture) {
  LuDmxSpace space;
  startEditing(space, 2);
  LuPanTiltControl pad{space};
  pad.update({installed(headType(), 1, {.swap = true})});
  pad.moveTo(0x0102, 0x0304);

  auto state = space.lock();
  const LuScene& scene = state->editSequence->scenes[0];
  // Swapped: pan on the type's tilt channels 2/3.
  EXPECT_EQ(scene.StatusOf(2).value, 0x01);
  EXPECT_EQ(scene.StatusOf(2).kind, LuChStatus::kCoarse);
  EXPECT_EQ(scene.StatusOf(2).pairRole, LuChStatus::kPan);
  // The pan coarse status at 2 names the tilt coarse at 0 as its partner.
  EXPECT_EQ(scene.StatusOf(2).partner, 0);
  EXPECT_EQ(scene.StatusOf(0).value, 0x03);
  EXPECT_EQ(scene.StatusOf(0).pairRole, LuChStatus::kTilt);
  // Tilt's fine byte 0x04 lands on 1, and the pad records the move instead of holding the channel.
  EXPECT_EQ(scene.StatusOf(1).value, 0x04);
  EXPECT_FALSE(state->IsHeld(0));
}

TEST(PanTiltPadTest, FixturesPatchedAtTheEndNeverWriteOutsideTheSpace) {
  LuDmxSpace space;
  LuPanTiltControl pad{space};
  // Pan at 1023 fits, its tilt would not: the fixture is left alone rather than half moved.
  pad.update({installed(scannerType(), 1024), installed(headType(), 1022), nullptr});
  pad.moveTo(0xFFFF, 0xFFFF);
  pad.releaseAuto();
  auto state = space.lock();
  EXPECT_EQ(state->values, DmxImage::Values{});
}

TEST(PanTiltPadTest, EmptySelectionDoesNothing) {
  LuDmxSpace space;
  LuPanTiltControl pad{space};
  pad.update({});
  pad.center();
  pad.arrow(PadArrow::Down);
  pad.releaseAuto();
  const PanTiltView view = pad.refresh();
  // Even after center and an arrow, no channel is written and the first strip view is default.
  EXPECT_TRUE(view.strips[0] == DimmerStripView{});
  EXPECT_EQ(space.lock()->values, DmxImage::Values{});
}

}  // namespace
