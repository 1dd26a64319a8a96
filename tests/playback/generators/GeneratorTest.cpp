/*
 * Checks how a generator offsets a value by its sine, steps its angle, derives its phase offset
 * against a partner axis, clamps its setters and compares figures. The fixture resets the shared
 * amplitude and speed factors around each test.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "playback/engine/PlaybackTest.h"
#include "playback/generators/Generator.h"

namespace {

class GeneratorTest : public PlaybackTest {};

// Phase 90 makes the sine exactly 1, so Apply adds the full amplitude of 100.
LuGenerator quarterPhase() {
  LuGenerator g;
  g.enabled = true;
  g.phase = 90;
  g.amplitude = 100;
  return g;
}

TEST_F(GeneratorTest, ApplyAddsTheSineOffsetToTheValue) {
  LuGenerator g = quarterPhase();
  EXPECT_EQ(g.Apply(128, true), 228);
  g.invert = true;
  EXPECT_EQ(g.Apply(128, true), 28);

  // A 16-bit pair swings 256 times as far around coarse * 256 + fine.
  g.invert = false;
  EXPECT_EQ(g.Apply(0x1234, false), 0x1234 + 25600);
  // A shared amplitude of 0.5 halves the swing to 50, so 128 becomes 178; amplitudePercent 50
  // halves it again to 25, giving 153.
  setSharedGenAmplitude(0.5);
  EXPECT_EQ(g.Apply(128, true), 178);
  g.amplitudePercent = 50;
  EXPECT_EQ(g.Apply(128, true), 153);
}

TEST_F(GeneratorTest, AdvanceStepsBySpeedAndDirectionAndWrapsOnce) {
  LuGenerator g;
  g.speed = 100;
  g.direction = false;
  g.Advance();
  // Speed 100 steps 100 · 2π · 0.000625 ≈ 0.3927 per call, negative when direction is false.
  EXPECT_NEAR(g.angle, -0.3927, 1e-4);
  EXPECT_EQ(g.lastAngle, g.angle);

  LuGenerator fast;
  // A default generator runs at speed 255; the step carries the angle past 2π, which is then taken
  // off.
  fast.lastAngle = 2 * std::numbers::pi - 0.01;
  fast.Advance();  // 255 * 2π * 0.000625 ≈ 1.0014 past the start
  EXPECT_NEAR(fast.angle, 1.0014 - 0.01, 1e-3);

  // Past 4π it is reduced by 2π only once, not normalised.
  LuGenerator far;
  far.lastAngle = 5 * std::numbers::pi;
  far.speed = 1;
  far.Advance();
  EXPECT_GT(far.angle, 2 * std::numbers::pi);

  // A shared speed factor of 2 doubles the step: 2 · 0.3927 ≈ 0.7854.
  setSharedGenSpeed(2.0);
  LuGenerator doubled;
  doubled.speed = 100;
  doubled.Advance();
  EXPECT_NEAR(doubled.angle, 0.7854, 1e-4);
}

TEST_F(GeneratorTest, PhaseOffsetScalesTheModifierOnTheFasterAxis) {
  LuGenerator g;
  g.phase = 350;
  g.phaseModifier = 20;
  g.speed = 200;
  g.SetPartnerSpeed(100);
  // Speed 200 against a partner at 100 doubles the modifier to 40, so 350 + 40 = 390 wraps to 30.
  // Against 400 the modifier stays 20, so 370 wraps to 10.
  EXPECT_EQ(g.PhaseOffset(), 30);
  g.SetPartnerSpeed(400);  // the slower axis keeps its modifier as it is
  EXPECT_EQ(g.PhaseOffset(), 10);
}

TEST_F(GeneratorTest, SettersKeepTheirRanges) {
  LuGenerator g;
  g.SetSpeedPercent(0);
  EXPECT_EQ(g.speedPercent, 1);
  g.SetAmplitudePercent(150);
  EXPECT_EQ(g.amplitudePercent, 100);
  g.SetAmplitudePercent(-5);
  EXPECT_EQ(g.amplitudePercent, 0);
  g.phaseModifier = 40;
  // Setting a base phase clears the modifier; base speed and base amplitude reset their
  // percentages to 100.
  g.SetBasePhase(10);
  EXPECT_EQ(g.phaseModifier, 0);
  g.SetBaseSpeed(50);
  EXPECT_EQ(g.speedPercent, 100);
  g.SetBaseAmplitude(60);
  EXPECT_EQ(g.amplitudePercent, 100);
}

TEST_F(GeneratorTest, SameFigureComparesShapesAndDirectionParity) {
  LuGenerator pan = quarterPhase();
  LuGenerator tilt = pan;
  tilt.phase = 0;
  EXPECT_TRUE(LuGenerator::SameFigure(pan, tilt, pan, tilt));

  LuGenerator modified = pan;
  modified.speedPercent = 300;
  EXPECT_TRUE(LuGenerator::SameFigure(pan, tilt, modified, tilt));

  LuGenerator bothReversedPan = pan, bothReversedTilt = tilt;
  bothReversedPan.direction = bothReversedTilt.direction = false;
  EXPECT_TRUE(LuGenerator::SameFigure(pan, tilt, bothReversedPan, bothReversedTilt));
  // Reversing both axes keeps the figure; reversing only pan does not.
  EXPECT_FALSE(LuGenerator::SameFigure(pan, tilt, bothReversedPan, tilt));

  LuGenerator otherSpeed = pan;
  otherSpeed.speed = 10;
  EXPECT_FALSE(LuGenerator::SameFigure(pan, tilt, otherSpeed, tilt));
  LuGenerator off = pan;
  off.enabled = false;
  EXPECT_FALSE(LuGenerator::SameFigure(off, tilt, off, tilt));
}

}  // namespace
