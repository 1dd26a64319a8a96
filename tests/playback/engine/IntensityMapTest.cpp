#include <gtest/gtest.h>

#include "playback/engine/DmxSpace.h"
#include "playback/engine/IntensityMap.h"
#include "support/SampleData.h"

namespace {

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
