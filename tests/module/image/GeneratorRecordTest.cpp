/*
 * Compiles one scene whose pan channel 10 and tilt channel 11 draw with the same generator
 * settings, and checks the 9-byte generator records read back from sequence 0. Each case fixes the
 * settings and the pan record they must compile to, and the tilt record must equal it except for
 * its channel.
 */
#include <gtest/gtest.h>

#include "module/image/ImageBytes.h"

namespace {

struct GeneratorCase {
  const char* name;
  std::int32_t speed;
  std::int32_t speedPercent;
  std::int32_t phase;
  bool invert;
  bool direction;
  std::int32_t amplitude;
  std::int32_t amplitudePercent;
  GeneratorRecordDM pan;
};

void PrintTo(const GeneratorCase& c, std::ostream* os) { *os << c.name; }

class GeneratorRecordTest : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(GeneratorRecordTest, WordsFollowTheEffectiveValues) {
  const GeneratorCase& c = GetParam();
  LuGenerator pan = enabledGenerator();
  pan.speed = c.speed;
  pan.speedPercent = c.speedPercent;
  pan.phase = c.phase;
  pan.invert = c.invert;
  pan.direction = c.direction;
  pan.amplitude = c.amplitude;
  pan.amplitudePercent = c.amplitudePercent;
  ShowDM show;
  const ModuleImage image = compileOne(show, sequenceWith("figure", {figureScene(pan, pan)}));
  const SceneDM scene = sequenceOf(image, 0).scenes.at(0);
  EXPECT_EQ(scene.flags, 4u);
  ASSERT_EQ(scene.generatorCount, 2u);
  EXPECT_EQ(scene.generators[0], c.pan);
  GeneratorRecordDM tilt = c.pan;
  tilt.channel = 11;
  EXPECT_EQ(scene.generators[1], tilt);
}

// Speed words are the effective speed times 256: 3 at 100% gives 768, 3 at 50% gives 1.5 and so
// 384, and 255 at 1000% is held at 255, giving 65280. Phase 0 compiles to 1200 steps, low byte
// 0xB0 and high byte 0x04. Inverting moves it half a turn to 400, and direction sets bit 7 of the
// high byte. Amplitude 45 at 50% is 22.5, rounded to 23.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratorRecordTest,
    ::testing::Values(
        GeneratorCase{"Speed3PhaseZero", 3, 100, 0, false, false, 128, 100, {10, 128, 768, 0xB0, 0x04, 128}},
        GeneratorCase{"Inverted", 3, 100, 0, true, false, 128, 100, {10, 128, 768, 0x90, 0x01, 128}},
        GeneratorCase{"DirectionSetsBit7", 3, 100, 0, false, true, 128, 100, {10, 128, 768, 0xB0, 0x84, 128}},
        GeneratorCase{"SpeedCapped", 255, 1000, 0, false, false, 128, 100, {10, 128, 65280, 0xB0, 0x04, 128}},
        GeneratorCase{"JustBelowTheCap", 254, 100, 0, false, false, 128, 100, {10, 128, 65024, 0xB0, 0x04, 128}},
        GeneratorCase{"HalfSpeedRounds", 3, 50, 0, false, false, 128, 100, {10, 128, 384, 0xB0, 0x04, 128}},
        // 90 degrees are 400 steps: (400 + 1200) mod 1600 = 0.
        GeneratorCase{"QuarterTurn", 100, 100, 90, false, false, 128, 100, {10, 128, 25600, 0x00, 0x00, 128}},
        // 1 degree is 4.44 steps, rounded to 4.
        GeneratorCase{"OneDegree", 100, 100, 1, false, false, 128, 100, {10, 128, 25600, 0xB4, 0x04, 128}},
        GeneratorCase{"AmplitudeRounded", 100, 100, 0, false, false, 45, 50, {10, 128, 25600, 0xB0, 0x04, 23}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
