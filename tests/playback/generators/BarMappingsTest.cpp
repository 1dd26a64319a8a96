/*
 * Checks the conversions between control bar positions and generator speed and amplitude factors,
 * speed percentages and intensities, including clamping at the ends and round trips.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "playback/engine/BarMappings.h"

namespace {

TEST(BarMappingsTest, GeneratorSpeedBarAndItsInverse) {
  // Bar positions clamp to -100..100: -100 gives 0.125, 0 gives 1, and 100 or more gives 3.984375.
  EXPECT_DOUBLE_EQ(genSpeedFactorOfBar(-100), 0.125);
  EXPECT_DOUBLE_EQ(genSpeedFactorOfBar(0), 1.0);
  EXPECT_DOUBLE_EQ(genSpeedFactorOfBar(100), 3.984375);
  EXPECT_DOUBLE_EQ(genSpeedFactorOfBar(500), 3.984375);
  EXPECT_EQ(genSpeedBarOfFactor(2.0), 34);
  EXPECT_EQ(genSpeedBarOfFactor(0.125), -100);
  // Factors below 0.125 clamp to -100, and NaN maps to 0.
  EXPECT_EQ(genSpeedBarOfFactor(0.01), -100);
  EXPECT_EQ(genSpeedBarOfFactor(1.0), 0);
  EXPECT_EQ(genSpeedBarOfFactor(std::nan("")), 0);
  for (int position = -100; position <= 100; ++position)
    EXPECT_EQ(genSpeedBarOfFactor(genSpeedFactorOfBar(position)), position) << position;
}

TEST(BarMappingsTest, AmplitudeModifierAndIntensityBars) {
  EXPECT_DOUBLE_EQ(genAmplitudeOfBar(35), 0.35);
  EXPECT_EQ(genAmplitudeBarOf(0.35), 35);
  EXPECT_EQ(genAmplitudeBarOf(0.999), 100);

  EXPECT_EQ(speedPercentOfBar(-100), 10);
  EXPECT_EQ(speedPercentOfBar(0), 100);
  EXPECT_EQ(speedPercentOfBar(100), 1000);
  // Each half is linear: -50 lies midway between 10 and 100, giving 55.
  EXPECT_EQ(speedPercentOfBar(-50), 55);
  EXPECT_EQ(speedBarOfPercent(1000), 100);
  EXPECT_EQ(speedBarOfPercent(55), -50);
  EXPECT_EQ(speedBarOfPercent(1), -100);
  // Percentages outside 10..1000 clamp to the end bars.
  EXPECT_EQ(speedBarOfPercent(5000), 100);

  EXPECT_DOUBLE_EQ(intensityOfBar(80), 0.8);
  EXPECT_EQ(intensityBarOf(0.999), 99);  // no rounding
  EXPECT_EQ(intensityBarOf(0.5), 50);
  EXPECT_EQ(intensityBarOf(intensityOfBar(29)), 29);
  // Intensities above 1 clamp to bar 100.
  EXPECT_EQ(intensityBarOf(1.5), 100);
}

}  // namespace
