/*
 * Drives the generator editor over a scene being edited and reads the stored generators back, to
 * check how each edit lands per fixture. Every test starts in edit mode on one scene. In that
 * scene the head at 1 (pan 0, tilt 2) and the scanner at 30 (pan 29, tilt 30) have recorded pan
 * and tilt statuses. Fixtures built inside a test stay unrecorded unless they are passed to
 * recordPanTilt. The editor writes through its LuDmxSpace reference and generatorIn reads the
 * current edit scene under the space lock, so every check sees what the last editor call left.
 */
#include <gtest/gtest.h>

#include "ManualFixtures.h"
#include "playback/manual/GeneratorEditor.h"

namespace {

// Pan/tilt statuses for each fixture in the scene under edit, as the pad leaves them.
void recordPanTilt(LuDmxSpace& space, const FixtureSelection& selection) {
  auto state = space.lock();
  for (const auto& fixture : selection) {
    // The result of panTiltChannelsOf is dereferenced with no check, so every fixture passed in
    // needs pan and tilt channels; the split test leaves its dimmer pack out of the call for this
    // reason.
    const auto channels = panTiltChannelsOf(*fixture);
    state->SetManual(channels->pan, 128);
    state->SetManual(channels->tilt, 128);
  }
}

LuGenerator generatorIn(LuDmxSpace& space, std::int32_t channel) {
  auto state = space.lock();
  // at() throws if editScene points past the scenes. The generator is returned by value, so
  // callers compare a snapshot taken after the lock is released.
  return state->editSequence->scenes.at(static_cast<std::size_t>(state->editScene)).GeneratorOf(channel);
}

class GeneratorEditorTest : public ::testing::Test {
 protected:
  // Edit mode with one scene is entered before recording, so the statuses written by recordPanTilt
  // belong to scene 0.
  void SetUp() override {
    startEditing(space, 1);
    recordPanTilt(space, selection);
  }

  LuDmxSpace space;
  FixtureSelection selection{installed(headType(), 1), installed(scannerType(), 30)};
  // Declared after space, which it refers to; members initialise in declaration order, so space
  // already exists when the editor is built.
  LuGeneratorEditor editor{space};
};

TEST_F(GeneratorEditorTest, MasterSpeedMapsTheBarAndRefreshesBothPartnerSpeeds) {
  struct Case {
    std::int32_t bar;
    std::int32_t percent;
  };
  // Bar 0 gives 100 percent, 50 gives 550 and 100 gives 1000, nine percent per step above zero.
  // -100 gives 10, and -500 gives the same 10, which the final view check shows as the bar held at
  // -100.
  for (const Case c : {Case{-100, 10}, Case{100, 1000}, Case{50, 550}, Case{0, 100}, Case{-500, 10}}) {
    editor.setBaseSpeed(selection, GenAxis::Tilt, 200);
    editor.setMasterSpeed(selection, c.bar);
    // Checks both fixtures: pan 0 pairs with tilt 2 on the head, and pan 29 with tilt 30 on the
    // scanner. Each axis must carry the other axis's effective speed as its partner speed.
    for (const std::int32_t pan : {0, 29}) {
      const LuGenerator p = generatorIn(space, pan);
      const LuGenerator t = generatorIn(space, pan == 0 ? 2 : 30);
      EXPECT_EQ(p.speedPercent, c.percent) << c.bar;
      EXPECT_EQ(t.speedPercent, c.percent) << c.bar;
      EXPECT_DOUBLE_EQ(p.partnerSpeed, t.effectiveSpeed());
      EXPECT_DOUBLE_EQ(t.partnerSpeed, p.effectiveSpeed());
    }
  }
  // The last case asked for -500, so the view shows the bar held at its lower end.
  EXPECT_EQ(editor.view(selection)->masterSpeed, -100);
}

TEST_F(GeneratorEditorTest, AxisControlsReachOnlyTheirAxisAndFollowTheSwap) {
  FixtureSelection swapped{installed(headType(), 100, {.swap = true})};
  recordPanTilt(space, swapped);
  editor.setBaseAmplitude(swapped, GenAxis::Pan, 64);
  editor.setDirection(swapped, GenAxis::Tilt, false);
  // Swapped: the pan generator sits on the type's tilt channel (index 101).
  EXPECT_EQ(generatorIn(space, 101).amplitude, 64);
  EXPECT_TRUE(generatorIn(space, 101).direction);
  // Channel 99 now carries the tilt generator: its amplitude stays at 128 while the tilt direction
  // edit lands here.
  EXPECT_EQ(generatorIn(space, 99).amplitude, 128);
  EXPECT_FALSE(generatorIn(space, 99).direction);
}

TEST_F(GeneratorEditorTest, ApplyingAPresetEnablesItWithEachFixtureInvertFlags) {
  LuPanTiltGen preset{"Circle", {}, {}};
  preset.pan.speed = 80;
  preset.pan.angle = preset.pan.lastAngle = 1.5;
  preset.tilt.speed = 40;
  preset.tilt.phase = 90;
  preset.tilt.invert = true;
  FixtureSelection inverted{installed(headType(), 200, {.panInvert = true})};
  recordPanTilt(space, inverted);

  editor.applyPreset(inverted, preset);

  const LuGenerator p = generatorIn(space, 199);
  const LuGenerator t = generatorIn(space, 201);
  EXPECT_TRUE(p.enabled && t.enabled);
  // The preset's tilt invert is true but the fixture only inverts pan, and tilt comes out false,
  // so the invert flags follow the fixture and not the preset.
  EXPECT_TRUE(p.invert);
  EXPECT_FALSE(t.invert);
  EXPECT_EQ(t.phase, 90);
  EXPECT_DOUBLE_EQ(p.angle, 1.5);
  // Each axis receives its partner's preset speed: pan gets tilt's 40 and tilt gets pan's 80.
  EXPECT_DOUBLE_EQ(p.partnerSpeed, 40.0);
  EXPECT_DOUBLE_EQ(t.partnerSpeed, 80.0);

  // Reading a preset back from the same fixture must give generators equal to the stored ones,
  // under the new name.
  const auto saved = editor.presetOf(inverted, "Again");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->name, "Again");
  EXPECT_EQ(saved->pan, p);
  EXPECT_EQ(saved->tilt, t);
}

TEST_F(GeneratorEditorTest, OnAndOffActOnlyWherePanAndTiltHaveStatuses) {
  FixtureSelection unrecorded{installed(headType(), 300, {.tiltInvert = true})};
  // Mixes the recorded head at 1 with an unrecorded head at 300, whose pan 299 and tilt 301 have
  // no statuses in scene 0.
  FixtureSelection both{selection[0], unrecorded[0]};
  editor.enable(both);
  EXPECT_TRUE(generatorIn(space, 0).enabled);
  EXPECT_TRUE(generatorIn(space, 2).enabled);
  {
    auto state = space.lock();
    // enable must neither add a status nor create a generator for the unrecorded fixture.
    EXPECT_FALSE(state->editSequence->scenes[0].HasChannel(299));
    EXPECT_EQ(state->editSequence->scenes[0].generators.find(301), nullptr);
  }
  editor.disable(both);
  EXPECT_FALSE(generatorIn(space, 0).enabled);
}

TEST_F(GeneratorEditorTest, AnUnrecordedFixtureIsShownButKeepsNothing) {
  // The unrecorded fixture comes first, so the view is built from it while the edit still reaches
  // the recorded head behind it.
  FixtureSelection unrecordedFirst{installed(headType(), 300), selection[0]};
  editor.setBaseAmplitude(unrecordedFirst, GenAxis::Pan, 40);

  EXPECT_EQ(generatorIn(space, 0).amplitude, 40);
  {
    auto state = space.lock();
    EXPECT_EQ(state->editSequence->scenes[0].generators.find(299), nullptr);
  }
  const auto view = editor.view(unrecordedFirst);
  ASSERT_TRUE(view);
  // rfind at position 0 tests that the caption starts with this prefix. The view's pan amplitude
  // is a default generator's, since nothing is stored for channel 299.
  EXPECT_EQ(view->caption.rfind("Fixture 300 -> ", 0), 0u) << view->caption;
  EXPECT_EQ(view->pan.amplitude, LuGenerator{}.amplitude);
}

TEST_F(GeneratorEditorTest, ARecordedChannelWithoutGeneratorGetsOne) {
  {
    auto state = space.lock();
    // Removes the generator but keeps channel 0's recorded status, so setBaseSpeed must create a
    // generator rather than skip the channel.
    state->editSequence->scenes[0].generators.erase(0);
  }
  editor.setBaseSpeed(selection, GenAxis::Pan, 77);
  EXPECT_EQ(generatorIn(space, 0).speed, 77);
}

TEST_F(GeneratorEditorTest, SplitEffectSpreadsThePhaseOverTheSelectedPanTiltFixtures) {
  FixtureSelection four;
  for (const std::int32_t start : {1, 30, 60, 90}) four.push_back(installed(headType(), start));
  // A dimmer pack without pan and tilt goes in second place; it is left out of the count and out
  // of recordPanTilt.
  four.insert(four.begin() + 1, installed(shared(dimmerPack("Pack", 4)), 400));
  recordPanTilt(space, {four[0], four[2], four[3], four[4]});

  ASSERT_EQ(panTiltFixtureCount(four), 4);
  editor.splitPhases(four, splitDefaultStep(panTiltFixtureCount(four)));

  // 90 per step over four pan/tilt fixtures. The pack takes no step, so the head at 30 gets 90,
  // not 180.
  const std::int32_t expected[] = {0, 90, 180, 270};
  int i = 0;
  for (const std::int32_t start : {1, 30, 60, 90}) {
    // The pan channel (start - 1) and the tilt channel (start + 1) get the same modifier.
    EXPECT_EQ(generatorIn(space, start - 1).phaseModifier, expected[i]) << start;
    EXPECT_EQ(generatorIn(space, start + 1).phaseModifier, expected[i]) << start;
    ++i;
  }
}

TEST_F(GeneratorEditorTest, SplitEffectKeepsTheWholeProductBeyondOneTurn) {
  FixtureSelection five;
  for (const std::int32_t start : {1, 30, 60, 90, 120}) five.push_back(installed(headType(), start));
  recordPanTilt(space, five);

  // The fifth fixture's product is 4 * 90 = 360, which is kept as is rather than wrapped to 0.
  editor.splitPhases(five, 90);

  EXPECT_EQ(generatorIn(space, 119).phaseModifier, 360);
  EXPECT_EQ(generatorIn(space, 121).phaseModifier, 360);
}

TEST_F(GeneratorEditorTest, SplitEffectDefaultStepAndFixtureCountEntry) {
  // The step is 360 divided by the count, and one fixture or none gives 0. splitFixtureCount turns
  // 0 and 360 into 1 and passes 359 through.
  EXPECT_EQ(splitDefaultStep(4), 90);
  EXPECT_EQ(splitDefaultStep(3), 120);
  EXPECT_EQ(splitDefaultStep(1), 0);
  EXPECT_EQ(splitDefaultStep(0), 0);
  EXPECT_EQ(splitFixtureCount(0), 1);
  EXPECT_EQ(splitFixtureCount(360), 1);
  EXPECT_EQ(splitFixtureCount(359), 359);
}

TEST_F(GeneratorEditorTest, ViewShowsTheFirstPanTiltFixtureFoldedValues) {
  // Master amplitude 50 folds into the untouched pan amplitude of 128 as 128 * 50 / 100 = 64.
  editor.setMasterAmplitude(selection, 50);
  editor.setMasterPhase(selection, 45);
  editor.setBaseSpeed(selection, GenAxis::Tilt, 101);
  const auto view = editor.view(selection);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->caption, "Fixture 1 -> Spot Ω 灯光 🎛");
  EXPECT_EQ(view->masterAmplitude, 50);
  EXPECT_EQ(view->pan.amplitude, 64);
  EXPECT_EQ(view->tilt.speed, 101);
  // The master phase 45 lands on tilt as is and on pan scaled by 255 over tilt's speed 101: 11475
  // / 101 = 113 in integer division. After the fold the master phase reads 0.
  EXPECT_EQ(view->pan.phase, 45 * 255 / 101);
  EXPECT_EQ(view->tilt.phase, 45);
  EXPECT_EQ(view->masterPhase, 0);
}

TEST_F(GeneratorEditorTest, DoesNothingWithoutASceneOrSelection) {
  LuDmxSpace idleSpace;
  LuGeneratorEditor idle{idleSpace};
  // A real head followed by a null entry; no call may dereference the gap.
  FixtureSelection headAndGap{installed(headType(), 1), nullptr};
  // No edit mode yet: the call is a no-op, and the view and preset reads report nothing.
  idle.setMasterSpeed(headAndGap, 100);
  EXPECT_FALSE(idle.view(headAndGap));
  EXPECT_FALSE(idle.presetOf(headAndGap, "x"));
  startEditing(idleSpace, 2);
  // Scene index 5 lies past the two scenes, so edits and views must still find no scene.
  idleSpace.lock()->editScene = 5;
  idle.setMasterSpeed(headAndGap, 100);
  EXPECT_FALSE(idle.view({}));
  EXPECT_FALSE(idle.view(headAndGap));
}

}  // namespace
