/*
 * Tests SceneCopyRange, the pair of from and to scene indexes the editor copies. Moving one end
 * past the other pushes the other along, both ends stay below the scene count given, to never
 * passes 1023, and Within cuts a range down to a smaller count.
 */
#include <gtest/gtest.h>

#include "playback/seqeditor/SceneCopyRange.h"

namespace {

TEST(SceneCopyRangeTest, EachEndPushesTheOtherAndStaysInsideTheScenes) {
  SceneCopyRange range{0, 0};
  // Raising from with three scenes also pushes to, so that to is never below from.
  range.FromUp(3);
  EXPECT_EQ(range, (SceneCopyRange{1, 1}));
  range.FromUp(3);
  range.FromUp(3);
  EXPECT_EQ(range, (SceneCopyRange{2, 2}));
  // With three scenes the last index is 2, so to cannot rise any further.
  range.ToUp(3);
  EXPECT_EQ(range, (SceneCopyRange{2, 2}));
  range.ToDown();
  EXPECT_EQ(range, (SceneCopyRange{1, 1}));
  // Lowering from stops at 0, and to stays at 1.
  range.FromDown();
  range.FromDown();
  range.FromDown();
  EXPECT_EQ(range, (SceneCopyRange{0, 1}));
  range.ToDown();
  range.ToDown();
  EXPECT_EQ(range, (SceneCopyRange{0, 0}));
}

TEST(SceneCopyRangeTest, ToStopsBelow1024Scenes) {
  SceneCopyRange range{0, 1022};
  // Even with 2000 scenes, to rises from 1022 to 1023 and then stops.
  range.ToUp(2000);
  range.ToUp(2000);
  EXPECT_EQ(range.to, 1023u);
}

TEST(SceneCopyRangeTest, ARangeLeftBehindByRemovedScenesIsCut) {
  // Within(5) cuts to down to index 4, the last of five scenes; Within(0) gives {0, 0}.
  EXPECT_EQ((SceneCopyRange{3, 6}).Within(5), (SceneCopyRange{3, 4}));
  EXPECT_EQ((SceneCopyRange{3, 6}).Within(0), (SceneCopyRange{0, 0}));
}

}  // namespace
