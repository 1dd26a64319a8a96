#include <gtest/gtest.h>

#include "module/image/ImageBytes.h"

namespace {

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

TEST(FigureModeTest, AFigureAfterADisabledTiltStartsAgain) {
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

}  // namespace
