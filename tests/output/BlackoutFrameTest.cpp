/*
 * Checks that withBlackout applies channel/value pairs to a copy of the frame, leaving the input
 * as it was.
 */
#include <gtest/gtest.h>

#include "output/BlackoutFrame.h"

namespace {

TEST(BlackoutFrameTest, WritesThePairsOverACopy) {
  DmxImage::Values values{};
  values.fill(9);
  // Indices 1024 and -1 fall outside channels 0 to 1023 and change nothing, as the expected frame
  // shows.
  const BlacOutPair pairs[] = {{5, 77}, {1023, 0}, {1024, 1}, {-1, 3}};
  const DmxImage::Values frame = withBlackout(values, pairs);
  DmxImage::Values expected = values;
  expected[5] = 77;
  expected[1023] = 0;
  EXPECT_EQ(frame, expected);
  EXPECT_EQ(values[5], 9);
  EXPECT_EQ(withBlackout(values, {}), values);
}

}  // namespace
