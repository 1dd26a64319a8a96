#include <gtest/gtest.h>

#include "output/DmxTracker.h"
#include "support/SampleData.h"

namespace {

// A richDevice head at start: pan coarse/fine on start-1 and start, tilt on start+1 and start+2.
std::shared_ptr<LuClubDevice> head(std::int32_t start) {
  auto fixture = std::make_shared<LuClubDevice>();
  fixture->type = std::make_shared<LuDevice>(richDevice());
  fixture->start = start;
  return fixture;
}

void aim(DmxImage::Values& frame, const LuClubDevice& fixture, std::uint16_t pan, std::uint16_t tilt) {
  const auto at = static_cast<std::size_t>(fixture.start - 1);
  frame[at] = static_cast<std::uint8_t>(pan >> 8);
  frame[at + 1] = static_cast<std::uint8_t>(pan & 0xFF);
  frame[at + 2] = static_cast<std::uint8_t>(tilt >> 8);
  frame[at + 3] = static_cast<std::uint8_t>(tilt & 0xFF);
}

TEST(DmxTrackerTest, ScaleKeepsAFiveSpotMarginAndRoundsHalvesAway) {
  EXPECT_EQ(trackerPoint(0x8000, 0, 330, 100), (TrackerPoint{165, 5}));
  EXPECT_EQ(trackerPoint(65535, 65535, 330, 100), (TrackerPoint{325, 95}));
  // 65535 x 1 / 65535 + 5 = 5.5 rounds up.
  EXPECT_EQ(trackerPoint(32768, 0, 11, 11).x, 6);
}

// The last point goes back in the fixture's colour and the new one is black; an eight-bit type
// has no fine part and a fixture without pan/tilt stays where it was.
TEST(DmxTrackerTest, StepDrawsTheHistoryInColourAndThePositionInBlack) {
  LuDmxTracker tracker;
  tracker.resize(330, 330);
  auto spot = head(1);
  auto dimmer = std::make_shared<LuClubDevice>();
  dimmer->type = std::make_shared<LuDevice>(dimmerPack("Pack", 4));
  DmxImage::Values frame{};
  aim(frame, *spot, 0x8000, 0);

  const auto first = tracker.step({spot, dimmer}, frame);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0], (TrackerDot{{-10, -10}, LuDmxTracker::kColourTable[0]}));
  EXPECT_EQ(first[1], (TrackerDot{{165, 5}, std::nullopt}));
  EXPECT_EQ(first[3], (TrackerDot{{-10, -10}, std::nullopt}));

  aim(frame, *spot, 0, 0xFFFF);
  const auto second = tracker.step({spot}, frame);
  EXPECT_EQ(second[0], (TrackerDot{{165, 5}, LuDmxTracker::kColourTable[0]}));
  EXPECT_EQ(second[1], (TrackerDot{{5, 325}, std::nullopt}));

  spot->type->panTilt.eightBit = true;
  aim(frame, *spot, 0x80FF, 0);
  EXPECT_EQ(tracker.step({spot}, frame)[1].at, trackerPoint(0x8000, 0, 330, 330));
}

// Colours go round the table of eleven for the whole run; a fixture keeps its own.
TEST(DmxTrackerTest, TheTwelfthFixtureIsAquaAgain) {
  LuDmxTracker tracker;
  std::vector<std::shared_ptr<LuClubDevice>> fixtures;
  for (int i = 0; i < 12; ++i) fixtures.push_back(head(1 + 10 * i));
  const DmxImage::Values frame{};
  for (const auto& fixture : fixtures) tracker.step({fixture}, frame);
  EXPECT_EQ(tracker.step({fixtures[11]}, frame)[0].colour, (TrackerColour{0, 255, 255}));
  EXPECT_EQ(tracker.step({fixtures[2]}, frame)[0].colour, (TrackerColour{0, 255, 0}));
}

}  // namespace
