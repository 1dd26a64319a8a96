/*
 * Checks the free functions that edit a pan/tilt generator pair together, taking pan first and
 * tilt second and changing both. A base edit on one axis folds the other axis's percent or phase
 * modifier into its base value, with percent reset to 100 and modifier to 0. The figure the pair
 * draws thus keeps its size, speed or phase, while partner speeds and directions stay in step
 * across the two.
 */
#include <gtest/gtest.h>

#include "playback/manual/GeneratorPairEdits.h"

namespace {

TEST(GeneratorPairEditsTest, BaseAmplitudeFoldsTheOtherAxisSoTheFigureKeepsItsSize) {
  LuGenerator p;
  LuGenerator t;
  t.amplitude = 100;
  t.amplitudePercent = 50;
  // Tilt's 100 at 50 percent folds to 50 at 100 percent; pan takes 70 at 100 percent.
  setBaseAmplitude(p, t, 70);
  EXPECT_EQ(p.amplitude, 70);
  EXPECT_EQ(p.amplitudePercent, 100);
  EXPECT_EQ(t.amplitude, 50);
  EXPECT_EQ(t.amplitudePercent, 100);
  EXPECT_DOUBLE_EQ(t.effectiveAmplitude(), 50.0);

  // 400 is out of range and comes back as 128.
  setBaseAmplitude(p, t, 400);
  EXPECT_EQ(p.amplitude, 128);
}

TEST(GeneratorPairEditsTest, BaseSpeedFoldsSpeedAndPhaseModifiersOfBothAxes) {
  LuGenerator p;
  LuGenerator t;
  p.speed = 100;
  p.speedPercent = 200;
  t.speed = 100;
  t.speedPercent = 50;
  p.phaseModifier = t.phaseModifier = 30;
  t.phase = 10;

  // Tilt's effective 100 * 50% = 50 becomes its base speed; pan's 200 percent is dropped in favour
  // of the requested 120.
  setBaseSpeed(p, t, 120);

  EXPECT_EQ(p.speed, 120);
  EXPECT_EQ(p.speedPercent, 100);
  EXPECT_EQ(t.speed, 50);
  EXPECT_EQ(t.speedPercent, 100);
  EXPECT_DOUBLE_EQ(p.partnerSpeed, 50.0);
  EXPECT_DOUBLE_EQ(t.partnerSpeed, 120.0);
  // The faster pan axis carried its modifier times 120 / 50; the slower tilt axis its own.
  EXPECT_EQ(p.phase, 72);
  // Tilt's phase 10 plus its own modifier 30 gives 40.
  EXPECT_EQ(t.phase, 40);
  EXPECT_EQ(p.phaseModifier, 0);
  EXPECT_EQ(t.phaseModifier, 0);
}

TEST(GeneratorPairEditsTest, BaseSpeedNeverStopsTheOtherAxis) {
  LuGenerator p;
  LuGenerator t;
  t.speed = 1;
  t.speedPercent = 10;
  // Tilt's 1 at 10 percent would fold to 0.1, and pan asks for 0; both end at 1.
  setBaseSpeed(p, t, 0);
  EXPECT_EQ(p.speed, 1);
  EXPECT_EQ(t.speed, 1);
}

TEST(GeneratorPairEditsTest, BasePhaseFoldsTheOtherAxisModifierAtTheCurrentSpeeds) {
  LuGenerator p;
  LuGenerator t;
  // A generator fresh from a file still has partner speed 1, which would multiply the modifier.
  ASSERT_DOUBLE_EQ(t.partnerSpeed, 1.0);
  t.phase = 350;
  t.phaseModifier = 20;
  // Both generators are default, so their speeds match and the modifier 20 folds at ratio 1: 350 +
  // 20 = 370 wraps to 10.
  setBasePhase(p, t, 90);
  EXPECT_EQ(p.phase, 90);
  EXPECT_EQ(t.phase, 10);
  EXPECT_EQ(t.phaseModifier, 0);
}

TEST(GeneratorPairEditsTest, MasterDirectionReversesBothAxesOnlyWhenTheSideChanges) {
  LuGenerator p;
  LuGenerator t;
  t.direction = false;
  // The first call leaves both directions as they were.
  setMasterDirection(p, t, true);
  EXPECT_TRUE(p.direction);
  EXPECT_FALSE(t.direction);

  // Changing the side flips each axis's direction and stores the new side on both generators.
  setMasterDirection(p, t, false);
  EXPECT_FALSE(p.masterDirection);
  EXPECT_FALSE(t.masterDirection);
  EXPECT_FALSE(p.direction);
  EXPECT_TRUE(t.direction);
}

}  // namespace
