/*
 * Checks how a selection of cues, sequences and a panel is gathered for a module image. A cue is
 * copied as a snapshot when added. The sequences that cues use are kept in ascending number, each
 * once. A panel export adds its stored cues and keeps its own sequence entries. The two helpers
 * reduce a selection to its sequence numbers or cue names, so each test compares plain vectors
 * built from sample stores, sequences and cues.
 */
#include <gtest/gtest.h>

#include "module/LuSequeDM.h"
#include "module/image/ImageBytes.h"
#include "support/PlaybackSamples.h"

namespace {

// Gives the sequence numbers in the order Sequences() returns them, which the tests expect to be
// ascending.
std::vector<std::int32_t> numbersOf(const LuSequeDM& selection) {
  std::vector<std::int32_t> numbers;
  for (const LuSequence& sequence : selection.Sequences()) numbers.push_back(sequence.number);
  return numbers;
}

std::vector<std::string> namesOf(const LuSequeDM& selection) {
  std::vector<std::string> names;
  for (const LuCueDM& cue : selection.Cues()) names.push_back(cue.name);
  return names;
}

TEST(SelectionTest, ACueSnapshotHoldsTheUsedSlotsAndTheCueFactors) {
  LuSeque store = sampleStore();
  // Snapshot keeps only the cue's used slots, here two, together with the cue's generator
  // amplitude and speed factors, its number and its name.
  const LuCueDM snapshot = LuCueDM::Snapshot(store.cues[0]);
  ASSERT_EQ(snapshot.slots.size(), 2u);
  EXPECT_EQ(snapshot.slots[0], (LuSlotDM{1, 0, 10, 1, true, false, 1.0, 0.8}));
  EXPECT_EQ(snapshot.slots[1], (LuSlotDM{2, 1, 30, 4, true, true, 0.5, 0.8}));
  EXPECT_EQ(snapshot.genAmplitude, 0.5);
  EXPECT_EQ(snapshot.genSpeed, 2.0);
  EXPECT_EQ(snapshot.number, 1);
  EXPECT_EQ(snapshot.name, "Show");

  LuSequeDM selection(store);
  selection.AddCue(store.cues[0]);
  // Editing the store after AddCue leaves the added cue as it was: the selection holds its own
  // snapshot, not a reference into store.cues.
  store.cues[0].slotProps[0].sequenceNumber = 0;
  store.cues[0].name = "Changed";
  EXPECT_EQ(selection.Cues()[0], snapshot);
}

TEST(SelectionTest, ModuleSequencesAreTheUsedOnesAscendingAndOnce) {
  ShowDM show;
  const auto first = show.store.AddSequence(sequenceWith("first", {sceneWith({{0, 1}})}));
  const auto second = show.store.AddSequence(sequenceWith("second", {sceneWith({{1, 1}})}));
  show.store.AddSequence(sequenceWith("unused", {}));
  LuSequeDM selection = show.Selection();
  // Cue b uses both sequences and cue a only the second, so each is gathered once and the unused
  // third is left out.
  selection.AddCue(cueWith("b", {{0, second}, {3, first}}));
  selection.AddCue(cueWith("a", {{5, second}}));
  EXPECT_EQ(numbersOf(selection), (std::vector<std::int32_t>{1, 2}));
  // ModuleIndexOf maps a sequence number to its position among the module's sequences: number 2
  // sits at index 1, and number 3, used by no cue, gives -1.
  EXPECT_EQ(selection.ModuleIndexOf(2), 1);
  EXPECT_EQ(selection.ModuleIndexOf(3), -1);

  // The copies are the module's: later edits of the store do not reach them.
  second->name = "edited";
  EXPECT_EQ(selection.Sequences()[1].name, "second");

  // MoveDown(0) swaps cue b with the cue after it, and MoveUp(1) swaps them back.
  selection.MoveDown(0);
  EXPECT_EQ(namesOf(selection), (std::vector<std::string>{"a", "b"}));
  selection.MoveUp(1);
  EXPECT_EQ(namesOf(selection), (std::vector<std::string>{"b", "a"}));
  // Moving the first cue up, moving the last cue down and removing at an index past the end all
  // leave the order unchanged.
  selection.MoveUp(0);
  selection.MoveDown(1);
  selection.RemoveAt(7);
  EXPECT_EQ(namesOf(selection), (std::vector<std::string>{"b", "a"}));

  // Removing cue b drops sequence 1, which only b used, while sequence 2 stays for cue a.
  selection.RemoveAt(0);
  EXPECT_EQ(numbersOf(selection), (std::vector<std::int32_t>{2}));
}

TEST(SelectionTest, PanelAddsItsStoredCuesInFileOrderAndKeepsItsSequences) {
  ShowDM show;
  for (int i = 1; i <= 4; ++i) show.store.AddSequence(sequenceWith("s" + std::to_string(i), {}));
  show.store.AddCue(cueWith("one", {{0, show.store.FindSequence(1)}}));
  show.store.AddCue(cueWith("two", {}));

  PanelExport panel;
  // Zero marks an empty panel slot. The other ids name the store's cues by number, so id 2 is cue
  // "two" and id 1 is cue "one".
  panel.cueIds.assign(320, 0);
  panel.cueIds[3] = 2;
  panel.cueIds[40] = 99;  // no such cue
  panel.cueIds[200] = 1;
  panel.cueIds[319] = 2;
  panel.sequenceIds.assign(1280, 0);
  panel.musicBits.assign(1280, 0);
  panel.sequenceIds[0] = 4;
  panel.musicBits[0] = 8;
  panel.sequenceIds[1279] = 3;

  LuSequeDM selection = show.Selection();
  EXPECT_FALSE(selection.PanelIncluded());
  selection.AddPanel(panel);
  EXPECT_TRUE(selection.PanelIncluded());
  // Cues come in slot order 3, 200, 319, so "two" appears twice and the unknown id 99 adds
  // nothing.
  EXPECT_EQ(namesOf(selection), (std::vector<std::string>{"two", "one", "two"}));
  // Sequence 1 comes from cue "one", and 3 and 4 come from the panel's sequence entries. Sequence
  // 2 is used by nothing.
  EXPECT_EQ(numbersOf(selection), (std::vector<std::int32_t>{1, 3, 4}));
  ASSERT_EQ(selection.PanelEntries().size(), LuSequeDM::kPanelEntries);
  EXPECT_EQ(selection.PanelEntries()[0], (PanelSequenceDM{4, 8}));
  EXPECT_EQ(selection.PanelEntries()[1279], (PanelSequenceDM{3, 0}));
  // Entries past the 1280 that the export supplies stay default-constructed.
  EXPECT_EQ(selection.PanelEntries()[1280], PanelSequenceDM{});

  // Cues added or removed later do not drop the panel's sequences.
  selection.RemoveAt(1);
  selection.AddCue(show.store.cues[1]);
  // Removing cue "one" and adding "two" again drops sequence 1, while 3 and 4 remain because of
  // the panel.
  EXPECT_EQ(numbersOf(selection), (std::vector<std::int32_t>{3, 4}));
}

// An entry is filled only where both lists reach it: entry 0 gets id 1 with music bits 2, but
// entry 1 stays default although it has id 1, since there is no music value for it.
TEST(SelectionTest, ShortPanelExportFillsWhatItHas) {
  ShowDM show;
  show.store.AddSequence(sequenceWith("s", {}));
  PanelExport panel;
  panel.sequenceIds = {1, 1};
  panel.musicBits = {2};
  LuSequeDM selection = show.Selection();
  selection.AddPanel(panel);
  EXPECT_EQ(selection.PanelEntries()[0], (PanelSequenceDM{1, 2}));
  EXPECT_EQ(selection.PanelEntries()[1], PanelSequenceDM{});
  // An export without cue ids adds no cues.
  EXPECT_TRUE(selection.Cues().empty());
}

}  // namespace
