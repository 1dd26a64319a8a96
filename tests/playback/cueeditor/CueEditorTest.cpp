/*
 * Tests the cue editor working on a shared DMX space and a cue store. The fixture builds the
 * sample store and a temporary cue file, then creates the editor over the space, store and file
 * after the base setup. It destroys the editor before the base teardown. The tests cover slot
 * speeds kept as offsets from the cue speed, recall with its play state and zone locks, save,
 * save-as, rename and remove with their file writes, row commands and their bounds, the generator
 * bars, sorting by name, and commands interleaved with an output tick thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <variant>

#include "common/FileMessages.h"
#include "playback/cueeditor/CueEditor.h"
#include "playback/engine/ComputeFrame.h"
#include "playback/engine/CueRecall.h"
#include "playback/engine/PlaybackTest.h"
#include "playback/generators/SharedGenFactors.h"
#include "support/PlaybackSamples.h"
#include "support/TestFiles.h"

namespace {

// sampleStore(): "Show" (index 0) plays the pack in slot 1 at speed 10 and the head in slot 2 at
// speed 30, cue speed 10; "Alpha" (index 1) plays the head in slot 3.
constexpr std::size_t kShow = 0;
constexpr std::size_t kAlpha = 1;
// This is the store index of the head sequence; its sequenceNumber is 2.
constexpr std::size_t kHeadSequence = 1;

// The live cue's play state before a recall, and what the recalled slots do after it.
struct PlayStateCase {
  // Holds one of LuCue's play-state constants, which the test applies to the live cue before the
  // recall.
  std::uint8_t before;
  bool running;
  bool paused;
};

// Only the recall cases take a play state as their parameter.
class CueEditorTest : public PlaybackTest, public ::testing::WithParamInterface<PlayStateCase> {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    // The editor is built after the base setup so that the space it is given is ready.
    editor.emplace(space, store, cueFile);
  }
  void TearDown() override {
    // Destroying the editor first clears its cue-speed hook and sorts the cues, as the destruction
    // test shows, before the base teardown runs.
    editor.reset();
    PlaybackTest::TearDown();
  }

  template <class Body>
  auto withLive(Body body) {
    // The space lock is held for the whole body, so the body reads and changes the live state in
    // one step, as the panel or the tick thread would.
    const auto state = space.lock();
    return body(*state);
  }
  void lockZone(std::size_t slot) { space.lock()->zoneLocks[slot] = true; }
  // Returns a copy of the engine, taken under the lock.
  LuSeqEngine liveEngine(std::size_t slot) { return space.lock()->liveCue.engines[slot]; }

  // Reads the cue file into a new store that shares the sequences, to check what was actually
  // written to disk.
  LuSeque reloaded() const {
    LuSeque copy;
    copy.sequences = store.sequences;
    copy.LoadCues(cueFile);
    return copy;
  }

  TempDir dir;
  // dir is declared first, so it exists when cueFile is built from it.
  std::filesystem::path cueFile = dir / "cues.qv7";
  LuDmxSpace space;
  LuSeque store = sampleStore();
  // Kept in an optional so that a test can destroy the editor and rebuild it with another file.
  std::optional<LuCueEditor> editor;
};

TEST_F(CueEditorTest, SlotsKeepTheirOffsetFromTheCueSpeedExceptWhenZoneLocked) {
  editor->chooseSequence(0, kHeadSequence, true);
  editor->chooseSequence(1, kHeadSequence, true);
  editor->setCueSpeed(20);
  editor->setRowSpeed(0, 30);
  editor->setRowSpeed(1, 30);
  // Row 0 at speed 30 under cue speed 20 shows an offset of 10.
  EXPECT_EQ(editor->view().rows[0].relativeSpeed, 10);
  lockZone(1);

  // With the cue at -10, slot 0 gets -10 + 10 = 0, while the zone-locked slot 1 keeps 30.
  editor->setCueSpeed(-10);
  EXPECT_EQ(liveEngine(0).speed, 0);
  EXPECT_EQ(liveEngine(1).speed, 30);

  // An offset survives the bar's end.
  editor->setCueSpeed(95);
  // 95 + 10 is capped at 100, but the offset stays 10, so cue speed 0 later gives 10.
  EXPECT_EQ(liveEngine(0).speed, 100);
  editor->refresh();
  editor->setCueSpeed(0);
  EXPECT_EQ(liveEngine(0).speed, 10);
}

TEST_F(CueEditorTest, FollowsSpeedChangesMadeElsewhereUnderTheLockButNotOtherCues) {
  editor->chooseSequence(0, kHeadSequence, true);
  editor->setRowSpeed(0, 25);
  {
    // The panel's global speed bar: the hook fires while the lock is held.
    const auto state = space.lock();
    state->liveCue.SetSpeed(-40, false);
    // Setting the live cue speed under the lock fires the editor's hook, and slot 0 becomes -40 +
    // 25 = -15.
    EXPECT_EQ(state->liveCue.engines[0].speed, -15);
  }
  LuCue stored;
  // Changing a cue that is not the live one leaves the live engines alone.
  stored.SetSpeed(70, true);
  EXPECT_EQ(liveEngine(0).speed, -15);
}

TEST_F(CueEditorTest, OffsetsFollowACueRecalledByThePanelWhileTheEditorIsOpen) {
  editor->recall(kShow, false);
  withLive([&](DmxSpaceState& state) {
    // This recall of Alpha goes around the editor, and engine 2 is then set to 40.
    RecallCue(state.liveCue, store.cues[kAlpha], state.zoneLocks, false);
    state.liveCue.engines[2].speed = 40;
  });
  editor->refresh();
  editor->setCueSpeed(-20);
  // After the refresh, engine 2 follows -20 to 20, an offset of 40, while engine 1 just follows
  // the cue speed.
  EXPECT_EQ(liveEngine(2).speed, 20);
  EXPECT_EQ(liveEngine(1).speed, -20);  // Show's offset of 20 left with Show
}

TEST_P(CueEditorTest, RecallRestartsEverySlotInTheLiveCuesPlayState) {
  const PlayStateCase c = GetParam();
  // Slot 3 gets the head sequence at 55, is zone-locked and moved to step 1, and the live cue is
  // put in the parameter's play state.
  editor->chooseSequence(3, kHeadSequence, true);
  editor->setRowSpeed(3, 55);
  withLive([&](DmxSpaceState& state) {
    state.zoneLocks[3] = true;
    state.liveCue.engines[3].step = 1;
    state.liveCue.Play();
    if (c.before == LuCue::kPaused) state.liveCue.Pause();
    if (c.before == LuCue::kStopped) state.liveCue.Stop();
  });
  EXPECT_TRUE(editor->recall(kShow, false).panelChanged);

  const LuSeqEngine slot2 = liveEngine(1);
  // Slot 2 takes Show's 30 and the play state the live cue had before the recall.
  EXPECT_EQ(slot2.speed, 30);
  EXPECT_EQ(slot2.running, c.running);
  EXPECT_EQ(slot2.paused, c.paused);
  // The zone-locked slot keeps its sequence and speed, but restarts at step 0 in the same play
  // state.
  const LuSeqEngine locked = liveEngine(3);
  EXPECT_EQ(locked.sequenceNumber, 2);
  EXPECT_EQ(locked.speed, 55);
  EXPECT_EQ(locked.step, 0);
  EXPECT_EQ(locked.running, c.running);

  const CueEditorView view = editor->view();
  EXPECT_EQ(view.name, "Show");
  EXPECT_FALSE(view.isNew);
  EXPECT_EQ(view.selectedIndex, kShow);
  // Slot 2's 30 against Show's cue speed 10 gives an offset of 20.
  EXPECT_EQ(view.rows[1].relativeSpeed, 20);
  EXPECT_EQ(view.rows[3].relativeSpeed, 55);  // against the cue it was set in
}

// Playing gives running slots, paused gives running and paused slots, and stopped gives neither.
INSTANTIATE_TEST_SUITE_P(PlayStates, CueEditorTest,
                         ::testing::Values(PlayStateCase{LuCue::kPlaying, true, false},
                                           PlayStateCase{LuCue::kPaused, true, true},
                                           PlayStateCase{LuCue::kStopped, false, false}));

TEST_F(CueEditorTest, RecallKeepsTheLiveIntensityOnlyInManualMode) {
  withLive([](DmxSpaceState& state) { state.liveCue.SetIntensity(0.3); });
  editor->recall(kShow, true);
  // With true the live 0.3 stays, while with false the stored 0.8 replaces it.
  EXPECT_EQ(liveEngine(0).cueIntensity, 0.3);
  editor->recall(kShow, false);
  EXPECT_EQ(liveEngine(0).cueIntensity, 0.8);
  // After a recall, engine 0 is bound to the live cue's override percent and flag for slot 0.
  EXPECT_TRUE(withLive([](DmxSpaceState& state) {
    return state.liveCue.engines[0].IsBoundTo(&state.liveCue.slotOverridePercent[0], &state.liveCue.slotOverride[0]);
  }));
}

TEST_F(CueEditorTest, RecallOutsideTheStoreDoesNothing) {
  // Index 2 is past the two stored cues, and after the clear so is index 0. Neither recall changes
  // the panel, and the editor still shows a new cue.
  EXPECT_FALSE(editor->recall(2, false).panelChanged);
  store.cues.clear();
  EXPECT_FALSE(editor->recall(0, false).panelChanged);
  EXPECT_TRUE(editor->view().isNew);
}

TEST_F(CueEditorTest, SaveOverwritesTheRecalledCueAndKeepsItsNumber) {
  editor->recall(kAlpha, false);
  editor->setRowSpeed(2, -60);
  const auto reply = editor->save();
  ASSERT_TRUE(std::holds_alternative<CueEditOutcome>(reply));
  // An empty outcome means the cue was stored and written with no message.
  EXPECT_EQ(std::get<CueEditOutcome>(reply), CueEditOutcome{});
  ASSERT_EQ(store.cues.size(), 2u);
  // Alpha keeps its number 2, and its new speed also reaches the file.
  EXPECT_EQ(store.cues[kAlpha].number, 2);
  EXPECT_EQ(store.cues[kAlpha].engines[2].speed, -60);
  EXPECT_EQ(reloaded().cues[kAlpha].engines[2].speed, -60);
}

TEST_F(CueEditorTest, SaveOfANewCueAsksForANameAndSaveAsStoresTheWholeLiveCue) {
  editor->recall(kShow, false);
  editor->newCue();
  editor->chooseSequence(0, kHeadSequence, true);
  editor->chooseSequence(4, kHeadSequence, true);
  withLive([](DmxSpaceState& state) {
    state.liveCue.name = "draft";
    state.liveCue.slotOverride[0] = true;
    state.liveCue.slotOverridePercent[0] = 40;
    state.zoneLocks[4] = true;
  });
  // Saving a new cue returns a name request, offering the live cue's name.
  EXPECT_EQ(std::get<NameRequest>(editor->save()), NameRequest{"draft"});

  EXPECT_EQ(editor->saveAs("Finale"), CueEditOutcome{});
  ASSERT_EQ(store.cues.size(), 3u);
  const LuCue& added = store.cues.back();
  EXPECT_EQ(added.name, "Finale");
  EXPECT_EQ(added.number, 3);
  // The override of 40 percent is stored as slot intensity 0.4, and the zone-locked slot 4 is
  // stored too.
  EXPECT_EQ(added.engines[0].slotIntensity, 0.4);
  EXPECT_EQ(added.engines[4].sequenceNumber, 2);
  const CueEditorView view = editor->refresh();
  // The added cue becomes the selection, so the next Save overwrites it.
  EXPECT_EQ(view.selectedIndex, 2u);
  EXPECT_FALSE(view.isNew);
  EXPECT_EQ(reloaded().cues.size(), 3u);

  // From now on Save goes into the cue just added.
  editor->setRowSpeed(0, 70);
  EXPECT_TRUE(std::holds_alternative<CueEditOutcome>(editor->save()));
  ASSERT_EQ(store.cues.size(), 3u);
  EXPECT_EQ(store.cues.back().engines[0].speed, 70);
}

TEST_F(CueEditorTest, SaveNeverOverwritesAStoredCueWithAnUnstoredLiveCue) {
  editor->recall(kShow, false);
  // The panel recalls an empty button: the live cue is no stored cue any more.
  withLive([](DmxSpaceState& state) { RecallCue(state.liveCue, LuCue{}, state.zoneLocks, false); });
  EXPECT_TRUE(std::holds_alternative<NameRequest>(editor->save()));
  EXPECT_EQ(store.cues[kShow].engines[0].sequenceNumber, 1);
}

TEST_F(CueEditorTest, AFailedWriteIsReportedAndKeepsTheCueInMemory) {
  const auto missing = dir / "gone" / "cues.qv7";
  editor.reset();
  // Rebuilds the editor so that it writes into a folder that does not exist.
  editor.emplace(space, store, missing);
  // saveAs still adds the cue to the store in memory and reports that the file could not be saved.
  EXPECT_EQ(editor->saveAs("Kept").message, cannotSaveFile(missing));
  EXPECT_EQ(store.cues.back().name, "Kept");
  editor->recall(0, false);
  EXPECT_EQ(std::get<CueEditOutcome>(editor->save()).message, cannotSaveFile(missing));
}

TEST_F(CueEditorTest, RenameOfTheLiveCueKeepsItsUnsavedChangesAndWritesNothing) {
  editor->recall(kAlpha, false);
  editor->setRowSpeed(2, 45);
  // askRename offers the current name.
  EXPECT_EQ(editor->askRename(), NameRequest{"Alpha"});
  EXPECT_TRUE(editor->rename("Zeta", false).panelChanged);
  EXPECT_EQ(store.cues[kAlpha].name, "Zeta");
  // Only the name changes in the store, while the unsaved 45 stays live and no file is written.
  EXPECT_EQ(store.cues[kAlpha].engines[2].speed, 0);
  const CueEditorView view = editor->view();
  EXPECT_EQ(view.name, "Zeta");
  EXPECT_EQ(view.rows[2].speed, 45);
  EXPECT_FALSE(std::filesystem::exists(cueFile));
}

TEST_F(CueEditorTest, RenameWhileANewCueIsLiveLoadsTheRenamedCue) {
  editor->newCue();
  // After a rename while a new cue is live, the view is no longer new and shows the stored cue
  // named Opening, with row 0 on sequence index 0.
  editor->rename("Opening", false);
  const CueEditorView view = editor->view();
  EXPECT_EQ(view.name, "Opening");
  EXPECT_FALSE(view.isNew);
  EXPECT_EQ(view.rows[0].sequenceIndex, 0u);
}

TEST_F(CueEditorTest, RemoveAsksFirstAndOnlyYesRemoves) {
  editor->recall(kShow, false);
  EXPECT_EQ(
      editor->askRemove(),
      (UserMessage{MessageKind::Confirmation, {{"Do you really want to remove CUE?", true}}, ButtonYes | ButtonNo}));
  // Answering No leaves both cues in place.
  EXPECT_EQ(editor->answerRemove(MessageResult::No, false), CueEditOutcome{});
  EXPECT_EQ(store.cues.size(), 2u);

  // Answering Yes removes Show, reports a panel change, writes the file and loads Alpha.
  EXPECT_EQ(editor->answerRemove(MessageResult::Yes, false), (CueEditOutcome{true, std::nullopt}));
  ASSERT_EQ(store.cues.size(), 1u);
  EXPECT_EQ(editor->view().name, "Alpha");
  EXPECT_EQ(reloaded().cues.size(), 1u);
}

TEST_F(CueEditorTest, RemovingTheLastRowLoadsTheNewLastCueAndPlaysIt) {
  withLive([](DmxSpaceState& state) { state.liveCue.Play(); });
  editor->recall(kAlpha, false);
  // Removing the last cue loads the new last one, Show, and because the live cue was playing, it
  // plays.
  editor->answerRemove(MessageResult::Yes, false);
  const CueEditorView view = editor->view();
  EXPECT_EQ(view.name, "Show");
  EXPECT_EQ(view.selectedIndex, 0u);
  EXPECT_TRUE(liveEngine(0).running);
}

TEST_F(CueEditorTest, RemovingTheOnlyCueLeavesAnEmptyNewLiveCue) {
  // This leaves Show as the only stored cue.
  store.RemoveCue(kAlpha);
  editor->recall(kShow, false);
  editor->answerRemove(MessageResult::Yes, false);
  const CueEditorView view = editor->view();
  EXPECT_TRUE(view.isNew);
  EXPECT_EQ(view.name, "");
  for (const CueRowView& row : view.rows) EXPECT_TRUE(row.empty);
  EXPECT_TRUE(reloaded().cues.empty());

  // With no stored cue, askRemove and askRename return nothing, and answerRemove does nothing.
  EXPECT_EQ(editor->askRemove(), std::nullopt);
  EXPECT_EQ(editor->answerRemove(MessageResult::Yes, false), CueEditOutcome{});
  EXPECT_EQ(editor->askRename(), std::nullopt);
}

TEST_F(CueEditorTest, NewKeepsZoneLockedSlotsAndRelatesEverySlot) {
  editor->recall(kShow, false);
  // Slot 1, locked before newCue, keeps 30, and its offset is taken against the new cue speed of
  // 0.
  lockZone(1);
  EXPECT_TRUE(editor->newCue().panelChanged);
  const CueEditorView view = editor->view();
  EXPECT_TRUE(view.isNew);
  EXPECT_EQ(view.speed, 0);
  EXPECT_TRUE(view.rows[0].empty);
  EXPECT_EQ(view.rows[1].speed, 30);
  EXPECT_EQ(view.rows[1].relativeSpeed, 30);
}

TEST_F(CueEditorTest, AChosenSequenceWaitsForPlayAndShowsItsFirstSceneStill) {
  withLive([](DmxSpaceState& state) { state.liveCue.SetIntensity(0.5); });
  // A sequence chosen with false is set up but not running. It has speed 0, one music bit and
  // generators on, and it takes the live intensity of 0.5.
  editor->chooseSequence(0, kHeadSequence, false);
  const LuSeqEngine engine = liveEngine(0);
  EXPECT_FALSE(engine.running);
  EXPECT_EQ(engine.speed, 0);
  EXPECT_EQ(engine.musicBits, 1u);
  EXPECT_TRUE(engine.active);
  EXPECT_FALSE(engine.music);
  EXPECT_EQ(engine.cueIntensity, 0.5);
  EXPECT_TRUE(engine.genRunning);
  // Over three frames, channel 5 stays at 255 while step and tick stay 0, so the first scene is
  // held.
  for (int tick = 0; tick < 3; ++tick) {
    const auto state = space.lock();
    ComputeFrame(*state, false, false);
    EXPECT_EQ(state->values[5], 255);
  }
  EXPECT_EQ(liveEngine(0).step, 0);
  EXPECT_EQ(liveEngine(0).tick, 0u);

  // A sequence chosen with true starts running at once.
  editor->chooseSequence(1, kHeadSequence, true);
  EXPECT_TRUE(liveEngine(1).running);
}

TEST_F(CueEditorTest, RowCommandsSetTheSlotAndTheRowShowsIt) {
  editor->chooseSequence(5, 0, true);
  editor->setActive(5, false);
  editor->setMusic(5, true);
  editor->setMusicBits(5, 8);
  // The value 3 is refused, so the row keeps 8, and the 180 below is capped at 100.
  editor->setMusicBits(5, 3);
  editor->setRowSpeed(5, 180);
  const CueRowView row = editor->view().rows[5];
  EXPECT_EQ(row, (CueRowView{.slot = 5,
                             .empty = false,
                             .sequenceIndex = 0,
                             .active = false,
                             .fade = true,
                             .speed = 100,
                             .relativeSpeed = 100,
                             .music = true,
                             .musicBitsVisible = true,
                             .musicBits = 8}));

  editor->removeSequence(5);
  CueRowView emptied;
  emptied.slot = 5;
  EXPECT_EQ(editor->view().rows[5], emptied);
  const CueEditorView before = editor->view();
  // Slot 16, sequence index 7 and slot 99 are out of range, so none of these calls changes a row.
  editor->chooseSequence(16, 0, true);
  editor->chooseSequence(0, 7, true);
  editor->setRowSpeed(16, 10);
  editor->setActive(99, false);
  editor->removeSequence(16);
  EXPECT_EQ(editor->view().rows, before.rows);
}

TEST_F(CueEditorTest, ShowEmptiesSlotsWhoseSequenceWasRemoved) {
  editor->recall(kShow, false);
  // Removing sequence 0 empties slot 0 when the editor shows, and slot 1's sequence moves down to
  // index 0.
  store.RemoveSequenceAt(0);
  editor->show();
  const CueEditorView view = editor->view();
  EXPECT_TRUE(view.rows[0].empty);
  EXPECT_FALSE(view.rows[1].empty);
  EXPECT_EQ(view.rows[1].sequenceIndex, 0u);
}

TEST_F(CueEditorTest, GeneratorBarsSetTheLiveFactorsAndReadBack) {
  editor->setGenSpeedBar(100);
  editor->setGenAmplitudeBar(37);
  // A speed bar of 100 gives the shared factor 3.984375 and an amplitude bar of 37 gives 0.37. The
  // view reads the bar positions back.
  EXPECT_EQ(sharedGenSpeed(), 3.984375);
  EXPECT_DOUBLE_EQ(sharedGenAmplitude(), 0.37);
  const CueEditorView view = editor->view();
  EXPECT_EQ(view.genSpeedBar, 100);
  EXPECT_EQ(view.genAmplitudeBar, 37);
}

TEST_F(CueEditorTest, TheGridFollowsTheLiveCueAndClosingSortsByName) {
  editor->recall(kShow, false);
  // Closing the editor sorts the cues by name, so the live Show moves to index 1, and a new live
  // cue leaves the selection at 0.
  editor->close();
  CueEditorView view = editor->refresh();
  EXPECT_EQ(view.cueNames, (std::vector<std::string>{"Alpha", "Show"}));
  EXPECT_EQ(view.selectedIndex, 1u);
  editor->newCue();
  EXPECT_EQ(editor->refresh().selectedIndex, 0u);
}

TEST_F(CueEditorTest, DestroyingTheEditorRemovesTheHookAndSortsTheCues) {
  editor.reset();
  // Destroying the editor clears OnCueSpeedChanged and sorts the cues, which puts Alpha first.
  EXPECT_FALSE(OnCueSpeedChanged);
  EXPECT_EQ(store.cues.front().name, "Alpha");
}

TEST_F(CueEditorTest, CommandsInterleaveWithTheOutputTick) {
  std::atomic<bool> done{false};
  // This thread computes frames under the lock without pause while the main thread's commands take
  // the same lock.
  std::thread tick([&] {
    while (!done) {
      const auto state = space.lock();
      ComputeFrame(*state, true, false);
    }
  });
  for (int i = 0; i < 200; ++i) {
    editor->recall(static_cast<std::size_t>(i % 2), false);
    editor->setCueSpeed(i % 50 - 25);
    editor->chooseSequence(static_cast<std::size_t>(i % 16), kHeadSequence, true);
    editor->refresh();
  }
  done = true;
  tick.join();
  // The last pass is i = 199, which sets 199 % 50 - 25 = 24.
  EXPECT_EQ(editor->view().speed, 24);
}

}  // namespace
