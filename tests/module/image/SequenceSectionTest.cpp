#include <gtest/gtest.h>

#include "module/image/ImageBytes.h"

namespace {

using image_layout::Section;

// A fixture's pan at channel 10 and tilt at 11, drawing with the given generators.
LuScene figureScene(const LuGenerator& pan, const LuGenerator& tilt) {
  LuScene scene;
  scene.SetStatus(10, {.value = 100, .pairRole = LuChStatus::kPan, .partner = 11});
  scene.SetStatus(11, {.value = 50, .pairRole = LuChStatus::kTilt, .partner = 11});
  scene.generators.set(10, pan);
  scene.generators.set(11, tilt);
  return scene;
}

LuGenerator enabledGenerator() {
  LuGenerator generator;
  generator.enabled = true;
  return generator;
}

// One cue playing the sequence in slot 0.
ModuleImage compileOne(ShowDM& show, const LuSequence& sequence) {
  const auto stored = show.store.AddSequence(sequence);
  LuSequeDM selection = show.Selection();
  selection.AddCue(cueWith("cue", {{0, stored}}));
  return show.Compile(selection);
}

TEST(SequenceSectionTest, ChannelsMissingFromASceneAreFilledWithZeroAndCounted) {
  ShowDM show;
  const ModuleImage image =
      compileOne(show, sequenceWith("two", {sceneWith({{0, 11}, {1, 22}}, 30), sceneWith({{0, 33}}, 70000)}, true));
  ASSERT_TRUE(image.transferable());
  EXPECT_EQ(image.zeroFilledValues, 1u);

  const std::uint32_t directory = sectionAt(image, Section::SequenceDirectory);
  EXPECT_EQ(directory, 2560u);
  // The data starts at the next block after the 7-byte directory.
  EXPECT_EQ(le32(image, directory), 2816u);
  const SequenceDM sequence = sequenceOf(image, 0);
  EXPECT_EQ(sequence.sceneCount, 2u);
  EXPECT_EQ(sequence.fade, 127u);
  EXPECT_EQ(sequence.channels, (std::vector<std::uint32_t>{0, 1}));
  ASSERT_EQ(sequence.scenes.size(), 2u);
  EXPECT_EQ(sequence.scenes[0].time, 30u);
  EXPECT_EQ(sequence.scenes[0].values, (std::vector<std::uint8_t>{11, 22}));
  EXPECT_EQ(sequence.scenes[1].time, 70000u & 0xFFFF);
  EXPECT_EQ(sequence.scenes[1].values, (std::vector<std::uint8_t>{33, 0}));
  EXPECT_EQ(sequence.scenes[1].flags, 0u);
  EXPECT_EQ(sequence.scenes[1].generatorCount, 0u);
}

TEST(SequenceSectionTest, ChannelsBeyondTheSpaceAreLeftOut) {
  ShowDM show;
  LuScene scene = figureScene(enabledGenerator(), enabledGenerator());
  scene.SetStatus(1030, {.value = 9});
  LuGenerator far = enabledGenerator();
  scene.generators.set(1030, far);
  scene.SetStatus(1031, {.value = 9, .pairRole = LuChStatus::kPan, .partner = 1032});
  scene.generators.set(1031, far);
  // A pan whose tilt lies beyond the space is left out with it.
  scene.SetStatus(12, {.value = 9, .pairRole = LuChStatus::kPan, .partner = 2000});
  scene.generators.set(12, far);
  const ModuleImage image = compileOne(show, sequenceWith("far", {scene}));
  const SequenceDM sequence = sequenceOf(image, 0);
  EXPECT_EQ(sequence.channels, (std::vector<std::uint32_t>{10, 11, 12}));
  EXPECT_EQ(sequence.scenes[0].generatorCount, 2u);
  EXPECT_EQ(sequence.scenes[0].generators[0].channel, 10u);
  EXPECT_EQ(sequence.scenes[0].generators[1].channel, 11u);
}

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

TEST(SequenceSectionTest, PhaseShiftOfTheFasterAxisFollowsItsPartnersSpeed) {
  LuGenerator pan = enabledGenerator();
  pan.speed = 200;
  pan.phase = 350;
  pan.phaseModifier = 20;
  LuGenerator tilt = enabledGenerator();
  tilt.speed = 100;
  tilt.phaseModifier = 20;
  ShowDM show;
  const ModuleImage image = compileOne(show, sequenceWith("figure", {figureScene(pan, tilt)}));
  const SceneDM scene = sequenceOf(image, 0).scenes.at(0);
  // pan: truncate(350 + 20 × 2) mod 360 = 30 degrees = 133.3 steps; tilt: 20 degrees = 88.9 steps.
  EXPECT_EQ(scene.generators[0].phaseLow | scene.generators[0].phaseHigh << 8, (133u + 1200) | 0x8000);
  EXPECT_EQ(scene.generators[1].phaseLow | scene.generators[1].phaseHigh << 8, (89u + 1200) | 0x8000);
}

// Which scenes continue the figure of the scene before them (the first: of the last one).
struct ModeCase {
  const char* name;
  std::vector<LuGenerator> pans;
  std::vector<LuGenerator> tilts;
  std::vector<std::uint32_t> modes;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

LuGenerator with(void (*change)(LuGenerator&)) {
  LuGenerator generator = enabledGenerator();
  change(generator);
  return generator;
}

class FigureModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FigureModeTest, ModeTellsWhetherTheFigureContinues) {
  const ModeCase& c = GetParam();
  LuSequence sequence;
  for (std::size_t i = 0; i < c.pans.size(); ++i) sequence.AddScene(figureScene(c.pans[i], c.tilts[i]));
  ShowDM show;
  const SequenceDM result = sequenceOf(compileOne(show, sequence), 0);
  std::vector<std::uint32_t> modes;
  for (const SceneDM& scene : result.scenes) {
    ASSERT_EQ(scene.generators.size(), 2u);
    EXPECT_EQ(scene.generators[0].mode, scene.generators[1].mode);
    modes.push_back(scene.generators[0].mode);
  }
  EXPECT_EQ(modes, c.modes);
}

const LuGenerator kBase = enabledGenerator();
const LuGenerator kWider = with([](LuGenerator& g) { g.amplitude = 60; });
const LuGenerator kBackwards = with([](LuGenerator& g) { g.direction = false; });
const LuGenerator kOtherModifier = with([](LuGenerator& g) { g.speedPercent = 300; });
const LuGenerator kDisabled = LuGenerator{};

INSTANTIATE_TEST_SUITE_P(
    Cases, FigureModeTest,
    ::testing::Values(ModeCase{"OneScene", {kBase}, {kBase}, {128}},
                      ModeCase{"SameFigureEverywhere", {kBase, kBase}, {kBase, kBase}, {128, 128}},
                      // The first scene compares with the last, the others with the one before.
                      ModeCase{"ChangeInTheLastScene", {kBase, kBase, kWider}, {kBase, kBase, kBase}, {192, 128, 192}},
                      ModeCase{"ChangeInTheFirstScene", {kWider, kBase, kBase}, {kBase, kBase, kBase}, {192, 192, 128}},
                      // Both axes reversed keep the figure's turning sense; one alone does not.
                      ModeCase{"BothReversed", {kBase, kBackwards}, {kBase, kBackwards}, {128, 128}},
                      ModeCase{"OneReversed", {kBase, kBackwards}, {kBase, kBase}, {192, 192}},
                      ModeCase{"ModifiersDoNotCount", {kBase, kOtherModifier}, {kBase, kBase}, {128, 128}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SequenceSectionTest, AFigureAfterADisabledTiltStartsAgain) {
  LuSequence sequence;
  LuScene withoutTilt = figureScene(kBase, kDisabled);
  sequence.AddScene(withoutTilt);
  sequence.AddScene(figureScene(kBase, kBase));
  ShowDM show;
  const SequenceDM result = sequenceOf(compileOne(show, sequence), 0);
  // The pair is written whole, so the count matches the records that follow.
  EXPECT_EQ(result.scenes[0].generatorCount, 2u);
  EXPECT_EQ(result.scenes[0].generators[0].mode, 192u);
  EXPECT_EQ(result.scenes[1].generators[0].mode, 192u);
}

TEST(SequenceSectionTest, EnabledGeneratorsOutsideAPairSetTheFlagWithoutRecords) {
  LuScene scene = sceneWith({{4, 1}});
  scene.generators.set(4, kBase);
  ShowDM show;
  const SceneDM result = sequenceOf(compileOne(show, sequenceWith("lone", {scene, sceneWith({{4, 2}})})), 0).scenes[0];
  EXPECT_EQ(result.flags, 4u);
  EXPECT_EQ(result.generatorCount, 0u);
}

}  // namespace
