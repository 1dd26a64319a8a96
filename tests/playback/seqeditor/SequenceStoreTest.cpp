/*
 * Tests the stored side of the sequence editor: opening and closing against the live cue, a
 * working copy that changes the store only on save, saving under a new name, renaming, and removal
 * after a confirmation. Each write is checked by reading sequences.qv7 back with storedFile. The
 * fixture's store holds two sequences, and the tests count from there.
 */
#include <gtest/gtest.h>

#include "playback/seqeditor/SequenceEditorFixture.h"
#include "playback/seqeditor/SequenceRows.h"

namespace {

class SequenceStoreTest : public SequenceEditorTest {};

// The confirmation that askRemove must give: a question with Yes and No buttons.
const UserMessage kRemoveQuestion{
    MessageKind::Confirmation, {{"Do you really want to remove sequence?", true}}, ButtonYes | ButtonNo};

// Reads a written sequences file into a fresh store, to check what the editor saved.
LuSeque storedFile(const std::filesystem::path& path) {
  LuSeque loaded;
  loaded.LoadSequences(path);
  return loaded;
}

std::vector<std::string> names(const LuSeque& sequences) {
  std::vector<std::string> result;
  for (const auto& sequence : sequences.sequences) result.push_back(sequence->name);
  return result;
}

TEST_F(SequenceStoreTest, OpeningStopsTheLiveCueAndStartsANewWorkingCopy) {
  LuDmxSpace other;
  // The live cue of this other space is playing, with speed 2 and amplitude 0.3; opening the
  // editor must stop it and set both back to 1, along with the shared values.
  other.lock()->liveCue.Play();
  other.lock()->liveCue.SetGenSpeed(2.0, true);
  other.lock()->liveCue.SetGenAmplitude(0.3);
  LuSequenceEditor opened{other, store, folder / "sequences.qv7"};
  opened.open();
  auto state = other.lock();
  EXPECT_TRUE(state->editMode);
  EXPECT_EQ(state->liveCue.playState, LuCueContent::kStopped);
  EXPECT_EQ(state->liveCue.genSpeed, 1.0);
  EXPECT_EQ(state->liveCue.genAmplitude, 1.0);
  EXPECT_EQ(sharedGenSpeed(), 1.0);
  EXPECT_EQ(sharedGenAmplitude(), 1.0);
  LuSequence fresh;
  fresh.AddScene(LuScene{});
  // The new working copy is a sequence with one default scene, and the edit engine points at that
  // same working copy.
  EXPECT_EQ(*state->editSequence, fresh);
  EXPECT_EQ(state->editEngine.sequence, state->editSequence);
}

TEST_F(SequenceStoreTest, ClosingSortsGivesTheLiveCueBackAndLeavesEditMode) {
  editor.close();
  auto state = space.lock();
  EXPECT_FALSE(state->editMode);
  EXPECT_EQ(state->liveCue.playState, LuCueContent::kPlaying);
  // Closing sorts the store by name, so "Kółko ✓" comes before "Pack fade".
  EXPECT_EQ(names(store), (std::vector<std::string>{"Kółko ✓", "Pack fade"}));
  EXPECT_FALSE(editor.isOpen());
}

TEST_F(SequenceStoreTest, TheWorkingCopyIsACopyUntilSaved) {
  editor.selectRow(0);
  // Selecting row 0 copies the stored sequence; turning fade off and adding a scene below leave
  // the store as it was.
  EXPECT_EQ(workingCopy(), *store.SequenceAt(0));
  EXPECT_FALSE(editor.view().isNew);
  editor.setSmoothChange(false);
  editor.addScene();
  EXPECT_TRUE(store.SequenceAt(0)->fade);
  EXPECT_EQ(store.SequenceAt(0)->SceneCount(), 2u);

  // Saving a stored sequence asks for no name and gives no message; afterwards both the store and
  // the file hold all three scenes.
  const SaveOutcome saved = editor.save();
  EXPECT_EQ(saved.askName, std::nullopt);
  EXPECT_EQ(saved.message, std::nullopt);
  EXPECT_EQ(*store.SequenceAt(0), workingCopy());
  EXPECT_EQ(storedFile(folder / "sequences.qv7").SequenceAt(0)->SceneCount(), 3u);
}

TEST_F(SequenceStoreTest, ANewSequenceIsSavedUnderAName) {
  editor.selectRow(1);
  editor.newSequence();
  // A new sequence asks for a name, with an empty suggestion.
  EXPECT_EQ(editor.save().askName, (NameRequest{""}));
  EXPECT_TRUE(editor.saveAs("Strobe"));

  ASSERT_EQ(store.sequences.size(), 3u);
  // The saved sequence gets number 6, while its row shows 3, its place in the list.
  EXPECT_EQ(store.SequenceAt(2)->number, 6);
  EXPECT_EQ(store.SequenceAt(2)->name, "Strobe");
  const SequenceEditorView shown = editor.view();
  EXPECT_EQ(shown.selectedRow, 2u);
  EXPECT_FALSE(shown.isNew);
  EXPECT_EQ(shown.rows.back(), (SequenceRow{3, "Strobe"}));
  const LuSeque written = storedFile(folder / "sequences.qv7");
  EXPECT_EQ(written.nextSequenceNumber, 6);
  EXPECT_EQ(names(written), (std::vector<std::string>{"Pack fade", "Kółko ✓", "Strobe"}));

  editor.timeUp(SceneTimeUnit::Seconds);
  // Once saved, the sequence is no longer new, so save asks for nothing; one second up makes its
  // time 20 + 20 = 40.
  EXPECT_EQ(editor.save().askName, std::nullopt);
  EXPECT_EQ(store.sequences.size(), 3u);
  EXPECT_EQ(store.SequenceAt(2)->SceneAt(0).time, 40u);
  EXPECT_EQ(store.SequenceAt(2)->number, 6);
}

TEST_F(SequenceStoreTest, SaveAsOffersTheWorkingCopysName) {
  editor.selectRow(0);
  // saveAs suggests the working copy's name; saving under another name adds a sequence with its
  // own number and leaves the original alone.
  EXPECT_EQ(editor.saveAsRequest(), (NameRequest{"Pack fade"}));
  editor.saveAs("Pack copy");
  EXPECT_EQ(store.SequenceAt(0)->name, "Pack fade");
  EXPECT_NE(store.SequenceAt(2)->number, store.SequenceAt(0)->number);
}

TEST_F(SequenceStoreTest, RenameChangesTheStoredSequenceAndKeepsUnsavedScenes) {
  editor.selectRow(1);
  editor.addScene();
  EXPECT_EQ(editor.renameRequest(), (NameRequest{"Kółko ✓"}));
  // Renaming changes the name in both the store and the working copy, and keeps the third scene
  // that was not yet saved.
  editor.rename("Circle");
  EXPECT_EQ(store.SequenceAt(1)->name, "Circle");
  EXPECT_EQ(workingCopy().name, "Circle");
  EXPECT_EQ(workingCopy().SceneCount(), 3u);
  EXPECT_EQ(editor.view().rows[1], (SequenceRow{2, "Circle"}));
}

TEST_F(SequenceStoreTest, RemoveAsksFirstAndDropsTheSequenceFromStoredCues) {
  editor.selectRow(0);
  EXPECT_EQ(editor.askRemove(), kRemoveQuestion);
  // No keeps both sequences.
  EXPECT_TRUE(editor.answerRemove(MessageResult::No));
  EXPECT_EQ(store.sequences.size(), 2u);

  EXPECT_TRUE(editor.answerRemove(MessageResult::Yes));
  EXPECT_EQ(names(store), (std::vector<std::string>{"Kółko ✓"}));
  // The cue slot that played the removed sequence now holds sequence number 0.
  EXPECT_EQ(store.cues[0].engines[0].sequenceNumber, 0);
  EXPECT_EQ(names(storedFile(folder / "sequences.qv7")), names(store));
  EXPECT_EQ(editor.view().selectedRow, 0u);
  // The removed sequence is still on screen, but "Save" must not write it over another one.
  EXPECT_TRUE(editor.view().isNew);
  EXPECT_EQ(editor.save().askName, (NameRequest{"Pack fade"}));
  EXPECT_EQ(store.SequenceAt(0)->name, "Kółko ✓");
}

TEST_F(SequenceStoreTest, RemovingTheLastStoredSequenceLeavesANewOne) {
  editor.selectRow(1);
  // The first removal takes row 1, and the second takes the sequence that is left.
  editor.answerRemove(MessageResult::Yes);
  editor.answerRemove(MessageResult::Yes);
  EXPECT_TRUE(store.sequences.empty());
  LuSequence fresh;
  fresh.AddScene(LuScene{});
  EXPECT_EQ(workingCopy(), fresh);
  EXPECT_EQ(editor.save().askName, (NameRequest{""}));
  EXPECT_EQ(storedFile(folder / "sequences.qv7").sequences.size(), 0u);

  // With no stored sequences there is nothing to ask about and no name to offer; rename and
  // selectRow(0) then change nothing.
  EXPECT_EQ(editor.askRemove(), std::nullopt);
  EXPECT_EQ(editor.renameRequest(), std::nullopt);
  editor.rename("Nothing");
  editor.selectRow(0);
  EXPECT_EQ(workingCopy(), fresh);
}

TEST_F(SequenceStoreTest, AFailedWriteIsReported) {
  // This editor's file lies in a folder that does not exist.
  LuSequenceEditor unwritable{space, store, folder / "missing" / "sequences.qv7"};
  const Status saved = unwritable.saveAs("Any");
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().kind, MessageKind::Error);
  // The write fails, yet the new sequence stays in the store in memory, which now holds three.
  EXPECT_EQ(store.sequences.size(), 3u);
}

TEST_F(SequenceStoreTest, SelectingARowOutsideTheListChangesNothing) {
  // Row 7 is past the list, so the working copy stays new and the selection stays at 0.
  editor.selectRow(7);
  EXPECT_TRUE(editor.view().isNew);
  EXPECT_EQ(editor.view().selectedRow, 0u);
}

}  // namespace
