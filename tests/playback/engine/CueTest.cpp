/*
 * Tests LuCue, which drives one engine per slot. The tests cover the speed and generator setters
 * with their change and apply callbacks, and how play and generator states reach each engine while
 * zone locks shield chosen slots. They also cover how Assign, copying and moving keep each engine
 * bound to its own cue's override fields, and how RecallCue and StoreLiveCue move cues between the
 * store and the live cue. Numbering, sorting and removal of cues in LuSeque are checked as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "playback/engine/Cue.h"
#include "playback/engine/CueRecall.h"
#include "playback/engine/PlaybackTest.h"
#include "support/PlaybackSamples.h"
#include "support/TestFiles.h"

namespace {

class CueTest : public PlaybackTest {};

// Builds a one-scene sequence with the given number, so a slot can be identified by its engine's
// sequenceNumber.
std::shared_ptr<LuSequence> numbered(std::int32_t number) {
  auto sequence = std::make_shared<LuSequence>();
  sequence->number = number;
  sequence->AddScene(LuScene{});
  return sequence;
}

TEST_F(CueTest, SetSpeedClampsAndTellsTheEditorOnlyOfChanges) {
  std::vector<int> changes;
  int applied = 0;
  LuCue cue;
  OnCueSpeedChanged = [&](LuCue& changed, std::int32_t speed) {
    EXPECT_EQ(&changed, &cue);
    changes.push_back(speed);
  };
  OnCueApplied = [&] { ++applied; };
  // The callback fires only when the clamped speed differs from the stored one. 150 clamps to 100
  // (change), 120 clamps to 100 again (no call), and -300 clamps to -100 (change).
  cue.SetSpeed(150, false);
  cue.SetSpeed(120, false);
  cue.SetSpeed(-300, false);
  EXPECT_EQ(cue.speed, -100);
  EXPECT_EQ(changes, (std::vector<int>{100, -100}));
  // With apply set to false, OnCueApplied is never called.
  EXPECT_EQ(applied, 0);

  cue.SetSpeed(-100, true);
  EXPECT_EQ(cue.appliedSpeed, -100);
  // Applying a speed equal to the applied one does not call OnCueApplied again.
  cue.SetSpeed(-100, true);
  EXPECT_EQ(applied, 1);

  // Applying a generator speed updates the shared value and the cue's applied value, and counts as
  // one more application.
  cue.SetGenSpeed(2.0, true);
  EXPECT_EQ(sharedGenSpeed(), 2.0);
  EXPECT_EQ(cue.appliedGenSpeed, 2.0);
  EXPECT_EQ(applied, 2);
  cue.SetGenAmplitude(0.25);
  EXPECT_EQ(sharedGenAmplitude(), 0.25);
}

TEST_F(CueTest, PlayAndGeneratorStatesReachEveryEngineButLockedZonesKeepTheirFigures) {
  LuCue cue;
  ZoneLocks locks{};
  locks[2] = true;
  // Zone 2 is locked, so GenPlay skips engine 2. After engine 2 is started directly, GenStop
  // leaves it running, even though the cue's genState records stopped.
  cue.GenPlay(locks);
  EXPECT_FALSE(cue.engines[2].genRunning);
  cue.engines[2].GenPlay();
  cue.GenStop(locks);
  EXPECT_TRUE(cue.engines[2].genRunning);
  EXPECT_FALSE(cue.engines[0].genRunning);
  EXPECT_EQ(cue.genState, LuCue::kStopped);
  // GenPause is given no locks, so it reaches engine 2 as well.
  cue.GenPause();
  EXPECT_TRUE(cue.engines[2].genPaused);

  cue.Play();
  cue.Pause();
  EXPECT_TRUE(cue.engines[15].paused);
  cue.Stop();
  EXPECT_FALSE(cue.engines[15].running);
  // Stop leaves a pending advance, so the engine takes one step when it is played again.
  EXPECT_TRUE(cue.engines[15].advancePending);
  EXPECT_EQ(cue.playState, LuCue::kStopped);
}

TEST_F(CueTest, AssignKeepsLockedSlotsAndTheTargetsStates) {
  LuCue live;
  // The live slot 2 plays sequence 40 at speed -30 and tick 6, the cue is paused, and slot 4's
  // override is on.
  live.PutSequence(2, numbered(40), 0);
  live.engines[2].step = 0;
  live.engines[2].speed = -30;
  live.engines[2].tick = 6;
  live.Pause();
  live.slotOverride[4] = true;

  LuCue stored;
  stored.number = 9;
  stored.name = "Next";
  stored.intensity = 0.3;
  stored.genSpeed = 3.0;
  // Every stored slot k plays sequence k + 1.
  for (std::size_t k = 0; k < kCueSlots; ++k) stored.PutSequence(k, numbered(static_cast<std::int32_t>(k + 1)), 0);

  ZoneLocks locks{};
  locks[2] = true;
  // Assign takes the number, name, intensity, generator speed and sequences of the stored cue. It
  // keeps the live play state and override flags, and locked slot 2 keeps its sequence, speed and
  // tick.
  live.Assign(stored, locks);
  EXPECT_EQ(live.number, 9);
  EXPECT_EQ(live.name, "Next");
  EXPECT_EQ(live.intensity, 0.3);
  EXPECT_EQ(sharedGenSpeed(), 3.0);
  EXPECT_EQ(live.playState, LuCue::kPaused);
  EXPECT_TRUE(live.slotOverride[4]);
  EXPECT_EQ(live.engines[2].sequenceNumber, 40);
  EXPECT_EQ(live.engines[2].speed, -30);
  EXPECT_EQ(live.engines[2].tick, 6u);
  for (std::size_t k : {0u, 1u, 3u, 15u}) EXPECT_EQ(live.engines[k].sequenceNumber, static_cast<int>(k + 1));
  // After Assign, every engine still refers to the live cue's own override fields.
  for (std::size_t k = 0; k < kCueSlots; ++k)
    EXPECT_TRUE(live.engines[k].IsBoundTo(&live.slotOverridePercent[k], &live.slotOverride[k]));
}

TEST_F(CueTest, OverridesBelongToThePlaceOfTheCue) {
  LuCue live;
  live.slotOverride[1] = true;
  live.slotOverridePercent[1] = 80;
  // A copy starts with overrides off at 100 percent, and its engines are rebound to the copy's
  // fields rather than the source's.
  const LuCue copy(live);
  EXPECT_FALSE(copy.slotOverride[1]);
  EXPECT_EQ(copy.slotOverridePercent[1], 100);
  EXPECT_TRUE(copy.engines[1].IsBoundTo(&copy.slotOverridePercent[1], &copy.slotOverride[1]));

  std::vector<LuCue> cues(3);
  cues.push_back(live);  // moves the others
  // Growing the vector relocates the cues, and each one must rebind its engines to its new
  // address.
  for (const LuCue& cue : cues)
    EXPECT_TRUE(cue.engines[0].IsBoundTo(&cue.slotOverridePercent[0], &cue.slotOverride[0]));

  ZoneLocks locks{true, true};
  // ResetSlotOverrides clears the override even on a locked zone, and it also clears the locks
  // array it was given.
  live.ResetSlotOverrides(locks);
  EXPECT_FALSE(live.slotOverride[1]);
  EXPECT_EQ(live.slotOverridePercent[1], 100);
  EXPECT_EQ(locks, ZoneLocks{});
}

TEST_F(CueTest, PutSequenceFollowsTheCueStates) {
  LuCue live;
  live.SetIntensity(0.4);
  live.GenStop({});
  // A newly placed engine takes the cue's play state (running), generator state (stopped) and
  // intensity. Music bits 8 turns music on.
  live.PutSequence(3, numbered(5), 8);
  const LuSeqEngine& engine = live.engines[3];
  EXPECT_TRUE(engine.running);
  EXPECT_FALSE(engine.genRunning);
  EXPECT_TRUE(engine.music);
  EXPECT_EQ(engine.musicBits, 8u);
  EXPECT_EQ(engine.cueIntensity, 0.4);
  live.Stop();
  live.GenPlay({});
  // A null sequence gives the engine an empty sequence, and music bits 0 turns music off with the
  // bits stored as 1.
  live.PutSequence(3, nullptr, 0);
  EXPECT_FALSE(live.engines[3].running);
  EXPECT_TRUE(live.engines[3].genRunning);
  EXPECT_FALSE(live.engines[3].music);
  EXPECT_EQ(live.engines[3].musicBits, 1u);
  EXPECT_TRUE(live.engines[3].sequence->scenes.empty());
}

TEST_F(CueTest, RecallRestartsTheNewEnginesInTheLiveStates) {
  LuSeque store = sampleStore();
  LuCue live;
  live.SetIntensity(0.6);
  live.GenPause();
  live.engines[0].genRunning = true;
  // With the last argument true, the live intensity 0.6 is kept and passed to the new engines, and
  // they follow the live generator pause.
  RecallCue(live, *store.FindCue(1), {}, true);
  EXPECT_EQ(live.intensity, 0.6);
  EXPECT_EQ(live.engines[1].cueIntensity, 0.6);
  EXPECT_TRUE(live.engines[1].running);
  EXPECT_TRUE(live.engines[1].genPaused);
  EXPECT_EQ(live.engines[1].sequence, store.FindSequence(2));

  live.GenPlay({});
  live.engines[1].sequence->scenes[0].generators.find(0)->angle = 1.0;
  // With false, the stored cue's intensity 0.8 is taken, and restarting resets the recalled
  // sequence's generator angle to 0.
  RecallCue(live, *store.FindCue(1), {}, false);
  EXPECT_EQ(live.intensity, 0.8);
  EXPECT_TRUE(live.engines[1].genRunning);
  EXPECT_EQ(live.engines[1].sequence->scenes[0].GeneratorOf(0).angle, 0.0);
}

TEST_F(CueTest, StoringTheLiveCueMakesOverridesPermanent) {
  TempDir dir;
  LuSeque store = sampleStore();
  LuCue live;
  RecallCue(live, *store.FindCue(2), {}, false);
  live.slotOverride[2] = true;
  live.slotOverridePercent[2] = 30;
  live.name = "Alpha 2";
  // Storing into cue 2 turns slot 2's 30 percent override into a slot intensity of 0.3, which
  // survives a save and reload. Storing into cue number 77, which the store lacks, fails.
  ASSERT_TRUE(StoreLiveCue(live, store, 2, {}));
  ASSERT_TRUE(store.SaveCues(dir / "cues.qv7"));
  EXPECT_EQ(store.FindCue(2)->name, "Alpha 2");
  EXPECT_EQ(store.FindCue(2)->engines[2].slotIntensity, 0.3);

  LuSeque reloaded;
  reloaded.sequences = store.sequences;
  reloaded.LoadCues(dir / "cues.qv7");
  EXPECT_EQ(reloaded.FindCue(2)->slotProps[2].intensity, 0.3);
  EXPECT_FALSE(StoreLiveCue(live, store, 77, {}));
}

TEST_F(CueTest, StoreNumbersAndSortsCues) {
  LuSeque store;
  store.nextCueNumber = 7;
  LuCue beta;
  beta.name = "beta";
  LuCue alpha;
  alpha.name = "Alpha";
  // AddCue numbers from nextCueNumber + 1, so 7 gives 8 and then 9.
  EXPECT_EQ(store.AddCue(beta).number, 8);
  EXPECT_EQ(store.AddCue(alpha).number, 9);
  store.SortCues();
  EXPECT_EQ(store.CueAt(0).name, "Alpha");
  // The local beta is not one of the store's cues, so its index is -1.
  EXPECT_EQ(store.IndexOfCue(beta), -1);
  EXPECT_EQ(store.IndexOfCue(store.CueAt(1)), 1);
  // After sorting, row 0 holds Alpha with number 9, so removing that row leaves no cue 9.
  store.RemoveCue(0);
  EXPECT_EQ(store.FindCue(9), nullptr);
}

}  // namespace
