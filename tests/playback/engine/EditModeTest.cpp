/*
 * Tests edit mode, in which manual changes are written into the sequence being edited. SetUp
 * builds three empty scenes, sets channel 10 to 44 in scene 0, and makes scene 1 the edit scene.
 * Values go into the edit scene, while other scenes only gain the channel, its links and a
 * generator entry, and keep values they already have.
 */
#include <gtest/gtest.h>

#include "playback/engine/DmxSpace.h"

namespace {

class EditModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    space.editSequence->scenes.assign(3, LuScene{});
    space.editSequence->scenes[0].SetStatus(10, {.value = 44});
    space.editMode = true;
    space.editScene = 1;
  }
  const LuScene& scene(std::size_t index) const { return space.editSequence->scenes[index]; }

  DmxSpaceState space;
};

TEST_F(EditModeTest, ManualValuesAreRecordedIntoEveryScene) {
  // Channel 10 is set to 200 in scene 1 and shown on the output without being held. Scene 0 keeps
  // 44, and scene 2 gains the channel at 0.
  space.SetManual(10, 200);
  EXPECT_EQ(scene(0).ValueOf(10), 44);
  EXPECT_EQ(scene(1).ValueOf(10), 200);
  EXPECT_EQ(scene(2).ValueOf(10), 0);
  EXPECT_TRUE(scene(2).generators.find(10));
  EXPECT_EQ(space.values[10], 200);
  EXPECT_FALSE(space.IsHeld(10));

  // The edit scene gets coarse 0xAB linked to fine channel 21, plus fine 0xCD. Other scenes get
  // the same link with zero values.
  space.SetManual16(20, 21, 0xABCD);
  EXPECT_EQ(scene(1).StatusOf(20), (LuChStatus{.value = 0xAB, .kind = LuChStatus::kCoarse, .fineChannel = 21}));
  EXPECT_EQ(scene(1).StatusOf(21), (LuChStatus{.value = 0xCD, .kind = LuChStatus::kFine}));
  EXPECT_EQ(scene(0).StatusOf(20), (LuChStatus{.kind = LuChStatus::kCoarse, .fineChannel = 21}));
}

TEST_F(EditModeTest, ReleaseRemovesTheChannelFromEveryScene) {
  space.SetManual(10, 1);
  // The hold is set directly. Releasing in edit mode removes the channel and its generator from
  // every scene but leaves the hold in place.
  space.held[10] = true;
  space.ReleaseManual(10);
  for (const LuScene& s : space.editSequence->scenes) {
    EXPECT_FALSE(s.HasChannel(10));
    EXPECT_EQ(s.generators.find(10), nullptr);
  }
  EXPECT_TRUE(space.IsHeld(10));
}

TEST_F(EditModeTest, LinkPanTiltMarksBothPairsOfAWideHead) {
  // For plain channels, 30 becomes pan and 32 becomes tilt in the edit scene, and both name 32 as
  // partner.
  space.LinkPanTilt(30, 32);
  EXPECT_EQ(scene(1).StatusOf(30), (LuChStatus{.pairRole = LuChStatus::kPan, .partner = 32}));
  EXPECT_EQ(scene(1).StatusOf(32), (LuChStatus{.pairRole = LuChStatus::kTilt, .partner = 32}));

  space.SetManual16(40, 41, 0x0102);
  space.SetManual16(42, 43, 0x0304);
  // When the linked channels are coarse with fine partners, the fine channels take the same pan
  // and tilt roles and partner, and the values are kept. Scene 0 stays unpaired.
  space.LinkPanTilt(40, 42);
  EXPECT_EQ(scene(1).StatusOf(41).pairRole, LuChStatus::kPan);
  EXPECT_EQ(scene(1).StatusOf(43).pairRole, LuChStatus::kTilt);
  EXPECT_EQ(scene(1).StatusOf(43).partner, 42);
  EXPECT_EQ(scene(1).StatusOf(40).value, 1);
  EXPECT_EQ(scene(0).StatusOf(40).pairRole, LuChStatus::kNoPair);
}

TEST_F(EditModeTest, AnEditSceneOutsideTheSequenceRecordsNothing) {
  // Edit scene 7 is past the three scenes, so nothing is recorded, although the output still shows
  // the manual value.
  space.editScene = 7;
  space.SetManual(10, 3);
  space.LinkPanTilt(1, 2);
  EXPECT_EQ(scene(0).ValueOf(10), 44);
  EXPECT_FALSE(scene(1).HasChannel(10));
  EXPECT_EQ(space.values[10], 3);
}

}  // namespace
