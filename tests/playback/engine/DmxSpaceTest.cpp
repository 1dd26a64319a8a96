#include <gtest/gtest.h>

#include "playback/engine/ComputeFrame.h"
#include "playback/engine/DmxSpace.h"
#include "support/SampleData.h"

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

TEST(DmxSpaceTest, ChannelsOutsideTheSpaceAreIgnored) {
  DmxSpaceState space;
  space.SetChannel(-1, 5);
  space.SetChannel(1024, 5);
  space.SetManual(1024, 5);
  EXPECT_EQ(space.values, DmxImage::Values{});
  EXPECT_FALSE(space.IsHeld(1024));
  EXPECT_EQ(space.held, decltype(space.held){});
}

TEST(DmxSpaceTest, LiveManualValuesAreHeldUntilReleased) {
  DmxSpaceState space;
  space.SetManual16(100, 101, 0x1234);
  space.SetManual(7, 9);
  ComputeFrame(space, false, false);
  EXPECT_EQ(space.values[100], 0x12);
  EXPECT_EQ(space.values[101], 0x34);
  EXPECT_EQ(space.lastFrame[7], 9);
  for (std::int32_t channel = 0; channel < kDmxChannels; ++channel) space.ReleaseManual(channel);
  ComputeFrame(space, false, false);
  EXPECT_EQ(space.values[7], 0);
  EXPECT_EQ(space.held, decltype(space.held){});
}

TEST(DmxSpaceTest, TheGuardIsTheOnlyWayIn) {
  LuDmxSpace shared;
  {
    auto guard = shared.lock();
    guard->SetManual(3, 30);
  }
  EXPECT_EQ(shared.lock()->values[3], 30);
}

TEST_F(EditModeTest, ManualValuesAreRecordedIntoEveryScene) {
  space.SetManual(10, 200);
  EXPECT_EQ(scene(0).ValueOf(10), 44);
  EXPECT_EQ(scene(1).ValueOf(10), 200);
  EXPECT_EQ(scene(2).ValueOf(10), 0);
  EXPECT_TRUE(scene(2).generators.find(10));
  EXPECT_EQ(space.values[10], 200);
  EXPECT_FALSE(space.IsHeld(10));

  space.SetManual16(20, 21, 0xABCD);
  EXPECT_EQ(scene(1).StatusOf(20), (LuChStatus{.value = 0xAB, .kind = LuChStatus::kCoarse, .fineChannel = 21}));
  EXPECT_EQ(scene(1).StatusOf(21), (LuChStatus{.value = 0xCD, .kind = LuChStatus::kFine}));
  EXPECT_EQ(scene(0).StatusOf(20), (LuChStatus{.kind = LuChStatus::kCoarse, .fineChannel = 21}));
}

TEST_F(EditModeTest, ReleaseRemovesTheChannelFromEveryScene) {
  space.SetManual(10, 1);
  space.held[10] = true;
  space.ReleaseManual(10);
  for (const LuScene& s : space.editSequence->scenes) {
    EXPECT_FALSE(s.HasChannel(10));
    EXPECT_EQ(s.generators.find(10), nullptr);
  }
  EXPECT_TRUE(space.IsHeld(10));
}

TEST_F(EditModeTest, LinkPanTiltMarksBothPairsOfAWideHead) {
  space.LinkPanTilt(30, 32);
  EXPECT_EQ(scene(1).StatusOf(30), (LuChStatus{.pairRole = LuChStatus::kPan, .partner = 32}));
  EXPECT_EQ(scene(1).StatusOf(32), (LuChStatus{.pairRole = LuChStatus::kTilt, .partner = 32}));

  space.SetManual16(40, 41, 0x0102);
  space.SetManual16(42, 43, 0x0304);
  space.LinkPanTilt(40, 42);
  EXPECT_EQ(scene(1).StatusOf(41).pairRole, LuChStatus::kPan);
  EXPECT_EQ(scene(1).StatusOf(43).pairRole, LuChStatus::kTilt);
  EXPECT_EQ(scene(1).StatusOf(43).partner, 42);
  EXPECT_EQ(scene(1).StatusOf(40).value, 1);
  EXPECT_EQ(scene(0).StatusOf(40).pairRole, LuChStatus::kNoPair);
}

TEST_F(EditModeTest, AnEditSceneOutsideTheSequenceRecordsNothing) {
  space.editScene = 7;
  space.SetManual(10, 3);
  space.LinkPanTilt(1, 2);
  EXPECT_EQ(scene(0).ValueOf(10), 44);
  EXPECT_FALSE(scene(1).HasChannel(10));
  EXPECT_EQ(space.values[10], 3);
}

TEST(IntensityMapTest, MarksIntensityAndDimmerChannelsInsideTheSpace) {
  const LuLibrary library = sampleLibrary();
  LuClub club = sampleClub(library);
  // A head at 1015 reaches past channel 1024: its dimmer-list channel 19 would be index 1032.
  LuClubDevice beyond = *club.fixtures[0];
  beyond.start = 1015;
  club.fixtures.push_back(std::make_shared<LuClubDevice>(beyond));
  const IntensityMap map = intensityChannelMap(club);
  std::vector<int> marked;
  for (int channel = 0; channel < kDmxChannels; ++channel)
    if (map.IsIntensity(channel)) marked.push_back(channel);
  // Heads: intensity channel 6 and dimmer 19; the pack: four dimmer channels at 101.
  EXPECT_EQ(marked, (std::vector<int>{5, 18, 100, 101, 102, 103, 517, 530, 1019}));
  EXPECT_FALSE(map.IsIntensity(-1));
  EXPECT_FALSE(map.IsIntensity(5000));
}

}  // namespace
