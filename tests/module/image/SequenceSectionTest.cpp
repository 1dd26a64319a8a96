/*
 * Compiles single sequences into a module image and decodes the sequence section back to check how
 * scenes, channel lists and generator records are written. Each test builds a show, compiles one
 * sequence with compileOne and reads it back through sequenceOf or sectionAt. The expectations
 * therefore concern decoded fields, apart from the directory offsets.
 */
#include <gtest/gtest.h>

#include "module/image/ImageBytes.h"

namespace {

using image_layout::Section;

TEST(SequenceSectionTest, ChannelsMissingFromASceneAreFilledWithZeroAndCounted) {
  ShowDM show;
  const ModuleImage image =
      compileOne(show, sequenceWith("two", {sceneWith({{0, 11}, {1, 22}}, 30), sceneWith({{0, 33}}, 70000)}, true));
  ASSERT_TRUE(image.transferable());
  EXPECT_EQ(image.zeroFilledValues, 1u);

  const std::uint32_t directory = sectionAt(image, Section::SequenceDirectory);
  // The sequence directory starts at byte 2560.
  EXPECT_EQ(directory, 2560u);
  // The data starts at the next block after the 7-byte directory.
  EXPECT_EQ(le32(image, directory), 2816u);
  const SequenceDM sequence = sequenceOf(image, 0);
  EXPECT_EQ(sequence.sceneCount, 2u);
  // The sequence built with the extra true argument reads back with fade 127.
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
  // Channels 1030 and 1031 lie beyond the space and are dropped along with their generators.
  // Channel 12 stays in the channel list as a plain value, but its generator is dropped. That
  // leaves only figureScene's two generators, on channels 10 and 11.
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

// Pan runs at twice the tilt speed, so pan is the faster axis and its shift uses the partner's
// factor of 2 in the computation shown below.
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

TEST(SequenceSectionTest, EnabledGeneratorsOutsideAPairSetTheFlagWithoutRecords) {
  LuScene scene = sceneWith({{4, 1}});
  // An enabled generator on channel 4 with no pan or tilt partner sets flag value 4 on its scene
  // but produces no generator record.
  scene.generators.set(4, enabledGenerator());
  ShowDM show;
  const SceneDM result = sequenceOf(compileOne(show, sequenceWith("lone", {scene, sceneWith({{4, 2}})})), 0).scenes[0];
  EXPECT_EQ(result.flags, 4u);
  EXPECT_EQ(result.generatorCount, 0u);
}

}  // namespace
