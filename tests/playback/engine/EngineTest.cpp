/*
 * Drives ComputeFrame one frame at a time on a DmxSpaceState whose live cue plays sequences in its
 * slots. The tests check scene timing under speed, fades including 16-bit ones, stepping on music
 * beats, play, pause and stop, intensity scaling, how slots and held channels merge, damaged
 * sequences, and generator figures. The helpers build scenes of 8-bit values and one-numbered
 * sequences, and run records one output channel after each frame.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "playback/engine/ComputeFrame.h"
#include "playback/engine/PlaybackTest.h"

namespace {

// Scenes last 20 frames unless a time is given.
LuScene scene(std::initializer_list<std::pair<std::int32_t, std::uint8_t>> values, std::uint32_t time = 20) {
  LuScene s;
  s.time = time;
  for (const auto& [channel, value] : values) s.SetStatus(channel, {.value = value});
  return s;
}

std::shared_ptr<LuSequence> sequence(std::vector<LuScene> scenes, bool fade = false) {
  auto s = std::make_shared<LuSequence>();
  s->number = 1;
  s->scenes = std::move(scenes);
  s->fade = fade;
  return s;
}

class EngineTest : public PlaybackTest {
 protected:
  // Places the sequence in live slot k with music bits 0 and returns that slot's engine. Repeated
  // calls on the same k return the same engine object.
  LuSeqEngine& slot(std::size_t k, std::shared_ptr<LuSequence> played) {
    space.liveCue.PutSequence(k, std::move(played), 0);
    return space.liveCue.engines[k];
  }
  void frame(bool music = false, bool beat = false) { ComputeFrame(space, music, beat); }
  // Runs n frames and collects one channel after each.
  std::vector<int> run(int n, std::int32_t channel, bool music = false, const std::set<int>& beats = {}) {
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
      frame(music, beats.contains(i));
      seen.push_back(space.values[static_cast<std::size_t>(channel)]);
    }
    return seen;
  }

  DmxSpaceState space;
};

TEST_F(EngineTest, SpeedScalesTheSceneDuration) {
  // The scene time of 20 frames is scaled by speed: 20 at speed 0, 10 at 50, 1 at 100, and 320
  // (sixteen times longer) at -100. A speed of 400 is clamped to 100 when a frame is computed.
  for (const auto& [speed, duration] : {std::pair{-100, 320u}, {0, 20u}, {50, 10u}, {100, 1u}}) {
    LuSeqEngine& engine = slot(0, sequence({scene({{0, 1}})}));
    engine.speed = speed;
    frame();
    EXPECT_EQ(engine.duration, duration) << speed;
  }
  LuSeqEngine& engine = slot(0, sequence({scene({{0, 1}})}));
  engine.speed = 400;
  frame();
  EXPECT_EQ(engine.speed, 100);
}

TEST_F(EngineTest, ASpeedChangeKeepsThePositionInTheScene) {
  LuSeqEngine& engine = slot(0, sequence({scene({{0, 1}}), scene({{0, 2}})}));
  for (int i = 0; i < 10; ++i) frame();
  // Ten ticks into a 20-tick scene, the speed change halves the duration to 10, so tick 10 maps to
  // tick 5.
  ASSERT_EQ(engine.tick, 10u);
  engine.speed = 50;
  frame();  // rendered at tick 5 of 10, then counted on
  EXPECT_EQ(engine.duration, 10u);
  EXPECT_EQ(engine.tick, 6u);
}

TEST_F(EngineTest, AFadeRunsTowardsTheNextSceneAndStartsItFromItsOwnValues) {
  // Channel 7 fades from 0 to 200 in steps of 10 over 20 frames. Scene 1 then starts at its own
  // 200 and fades back towards scene 0, so frame 22 shows 190.
  slot(0, sequence({scene({{7, 0}}), scene({{7, 200}})}, true));
  std::vector<int> expected;
  for (int v = 0; v < 200; v += 10) expected.push_back(v);
  expected.push_back(200);
  expected.push_back(190);
  EXPECT_EQ(run(22, 7), expected);
}

TEST_F(EngineTest, SixteenBitFadeSplitsIntoCoarseAndFine) {
  // Each scene is 16 frames long, with coarse channel 100 and fine channel 101 starting at zero.
  const auto pan = [](std::uint8_t coarse) {
    LuScene s;
    s.time = 16;
    s.SetStatus(100, {.value = coarse, .kind = LuChStatus::kCoarse, .fineChannel = 101});
    s.SetStatus(101, {.value = 0, .kind = LuChStatus::kFine});
    return s;
  };
  slot(0, sequence({pan(0x10), pan(0x11)}, true));
  // The ninth frame is 8/16 of the way from 0x1000 to 0x1100, which is 0x1080, so coarse stays at
  // 0x10 and fine shows 0x80.
  const std::vector<int> coarse = run(9, 100);
  EXPECT_EQ(coarse.front(), 0x10);
  EXPECT_EQ(coarse.back(), 0x10);
  EXPECT_EQ(space.values[101], 0x80);
}

TEST_F(EngineTest, MusicStepsOnTheBeatsAndAFadeStillPlaysItsTime) {
  const auto twoScenes = [](bool fade) { return sequence({scene({{3, 10}}), scene({{3, 20}})}, fade); };
  LuSeqEngine& jumping = slot(0, twoScenes(false));
  jumping.music = true;
  jumping.musicBits = 4;
  // With music bits 4 the step waits for four beats. These fall on frames 1-4, so scene 1 (value
  // 20) appears on frame 5, well before the scene's 20 frames run out.
  std::vector<int> seen = run(6, 3, true, {1, 2, 3, 4});
  EXPECT_EQ(seen, (std::vector<int>{10, 10, 10, 10, 10, 20}));

  // Fading: the beats came early, so the step waits only for the time; later ones hold it.
  LuSeqEngine& fading = slot(0, twoScenes(true));
  fading.music = true;
  fading.musicBits = 4;
  run(19, 3, true, {1, 2, 3, 4});
  // Nineteen frames have not used up the 20-frame fade time, so the engine is still on step 0. The
  // twentieth frame completes it.
  EXPECT_EQ(fading.step, 0);
  run(1, 3, true);
  EXPECT_EQ(fading.step, 1);

  // Only two beats arrive in 30 frames, so the step waits although the fade time has passed. Two
  // more beats complete the count of four.
  LuSeqEngine& late = slot(0, twoScenes(true));
  late.music = true;
  late.musicBits = 4;
  run(30, 3, true, {1, 2});
  EXPECT_EQ(late.step, 0);
  run(2, 3, true, {0, 1});
  EXPECT_EQ(late.step, 1);
}

TEST_F(EngineTest, WithoutTheMusicActionTheEngineRunsByTime) {
  LuSeqEngine& engine = slot(0, sequence({scene({{3, 10}}, 2), scene({{3, 20}}, 2)}));
  engine.music = true;
  // Frames run with the music flag off, so the music settings are ignored and the 2-frame scene
  // time sets the pace.
  engine.musicBits = 16;
  EXPECT_EQ(run(3, 3, false), (std::vector<int>{10, 10, 20}));
}

TEST_F(EngineTest, AStoppedEngineShowsItsFirstSceneUntilPlayed) {
  LuSeqEngine& engine = slot(0, sequence({scene({{3, 10}}, 2), scene({{3, 20}}, 2)}));
  run(3, 3);
  space.liveCue.Stop();
  EXPECT_EQ(run(5, 3), std::vector<int>(5, 10));
  space.liveCue.Play();
  // Scene 1 is shown once, then the pending step is taken.
  EXPECT_EQ(run(2, 3), (std::vector<int>{10, 20}));
  EXPECT_EQ(engine.step, 1);
}

TEST_F(EngineTest, PausedEngineKeepsItsPlace) {
  LuSeqEngine& engine = slot(0, sequence({scene({{3, 10}}), scene({{3, 20}})}, true));
  run(5, 3);
  // While paused, both the output and the tick stay as they were after five frames.
  space.liveCue.Pause();
  const std::vector<int> held = run(30, 3);
  EXPECT_EQ(held, std::vector<int>(30, held.front()));
  EXPECT_EQ(engine.tick, 5u);
}

TEST_F(EngineTest, IntensityScalesOnlyIntensityChannels) {
  // Only channels marked as intensity are scaled: 200 × 0.5 cue × 0.5 slot = 50, while channel 9
  // stays at 200. With the 80 percent override on, channel 8 shows 160 (200 × 0.8), so neither the
  // cue nor the slot intensity applies.
  space.intensity.Mark(8);
  LuSeqEngine& engine = slot(4, sequence({scene({{8, 200}, {9, 200}})}));
  space.liveCue.SetIntensity(0.5);
  engine.slotIntensity = 0.5;
  frame();
  EXPECT_EQ(space.values[8], 50);
  EXPECT_EQ(space.values[9], 200);
  space.liveCue.slotOverride[4] = true;
  space.liveCue.slotOverridePercent[4] = 80;
  frame();
  EXPECT_EQ(space.values[8], 160);
}

TEST_F(EngineTest, HeldChannelsLaterSlotsAndInactiveSlots) {
  // A held manual value wins (channel 20 shows 99), and a later slot overrides an earlier one on a
  // shared channel (21 shows 7 from slot 6). Inactive slot 9 adds nothing (22 stays at 1, 23 at
  // 0). After the release, slot 1's value returns.
  slot(1, sequence({scene({{20, 1}, {21, 1}, {22, 1}})}));
  slot(6, sequence({scene({{21, 7}})}));
  LuSeqEngine& off = slot(9, sequence({scene({{22, 9}, {23, 9}})}));
  off.active = false;
  space.SetManual(20, 99);
  frame();
  EXPECT_EQ(space.values[20], 99);
  EXPECT_EQ(space.values[21], 7);
  EXPECT_EQ(space.values[22], 1);
  EXPECT_EQ(space.values[23], 0);
  EXPECT_EQ(space.lastFrame, space.values);
  space.ReleaseManual(20);
  frame();
  EXPECT_EQ(space.values[20], 1);
}

TEST_F(EngineTest, DamagedSequencesPlayWithoutReadingOutsideTheirScenes) {
  // A fading scene of time 0 shows the next scene; scenes with different channel sets pair
  // only the entries both have; channels outside the space are skipped.
  LuScene wide = scene({{1, 50}, {2, 60}, {3, 70}, {5000, 1}}, 0);
  LuScene narrow = scene({{1, 100}});
  slot(0, sequence({wide, narrow}, true));
  frame();
  // The zero-time fading scene shows the next scene's 100 on channel 1. Channel 2, which only the
  // first scene has, keeps 60, and channel 5000 is skipped.
  EXPECT_EQ(space.values[1], 100);
  EXPECT_EQ(space.values[2], 60);

  LuScene coarse;
  coarse.SetStatus(7, {.value = 1, .kind = LuChStatus::kCoarse, .fineChannel = 4000});
  auto shrinking = sequence({coarse, coarse, coarse}, true);
  LuSeqEngine& engine = slot(1, shrinking);
  engine.step = 2;
  // Step 2 is out of range once the sequence shrinks to one scene, so the engine goes back to step
  // 0. The out-of-space fine channel 4000 is ignored, and coarse channel 7 still outputs 1.
  shrinking->scenes.resize(1);
  frame();
  EXPECT_EQ(engine.step, 0);
  EXPECT_EQ(space.values[7], 1);
}

TEST_F(EngineTest, AFrozenFigureIsAppliedAroundTheScenePosition) {
  LuScene s;
  s.SetStatus(10, {.value = 128, .pairRole = LuChStatus::kPan, .partner = 11});
  s.SetStatus(11, {.value = 128, .pairRole = LuChStatus::kTilt, .partner = 11});
  s.SetStatus(12, {.value = 5});
  LuGenerator g;
  g.enabled = true;
  g.phase = 90;
  g.amplitude = 100;
  s.generators.set(10, g);
  g.invert = true;
  s.generators.set(11, g);
  slot(0, sequence({s}));
  // The paused figure with phase 90 and amplitude 100 puts pan 100 above its scene value of 128
  // and the inverted tilt 100 below it. Channel 12 has no enabled generator and keeps 5. A manual
  // value on channel 11 then replaces the figure.
  space.liveCue.GenPause();
  frame();
  EXPECT_EQ(space.values[10], 228);
  EXPECT_EQ(space.values[11], 28);
  EXPECT_EQ(space.values[12], 5);

  space.SetManual(11, 3);
  frame();
  EXPECT_EQ(space.values[11], 3);
}

TEST_F(EngineTest, AFigureContinuesIntoASceneWithTheSameFigureAndRestartsOtherwise) {
  const auto figureScene = [](std::int32_t speed) {
    LuScene s;
    s.time = 2;
    s.SetStatus(10, {.value = 128, .pairRole = LuChStatus::kPan, .partner = 11});
    s.SetStatus(11, {.value = 128, .pairRole = LuChStatus::kTilt, .partner = 11});
    LuGenerator g;
    g.enabled = true;
    g.speed = speed;
    s.generators.set(10, g);
    s.generators.set(11, g);
    return s;
  };
  // When the next scene has the same figure (speed 100), its angle continues from the previous one
  // plus one frame's advance of 100 × 2π × 0.000625. With speed 50 the figure restarts at angle 0.
  for (const auto& [nextSpeed, continues] : {std::pair{100, true}, {50, false}}) {
    auto played = sequence({figureScene(100), figureScene(nextSpeed)});
    LuSeqEngine& engine = slot(0, played);
    while (engine.step == 0) frame();
    const double before = played->scenes[0].GeneratorOf(10).angle;
    ASSERT_GT(before, 0.0);
    const double after = played->scenes[1].GeneratorOf(10).angle;
    if (continues)
      EXPECT_NEAR(after, before + 100 * 2 * 3.14159265358979 * 0.000625, 1e-9);
    else
      EXPECT_EQ(after, 0.0);
  }
}

TEST_F(EngineTest, StoppingGeneratorsResetsEveryScenePhase) {
  auto played = sequence({scene({{10, 1}}), scene({{10, 2}})});
  played->scenes[1].generators.find(10)->angle = 2.0;
  LuSeqEngine& engine = slot(0, played);
  // GenStop resets the angle in every scene of the sequence, not only in the current one.
  engine.GenStop();
  EXPECT_EQ(played->scenes[1].GeneratorOf(10).angle, 0.0);
}

}  // namespace
