/*
 * Checks that the cue list picker reopens on the last row loaded, but only while the store still
 * has a cue at that row, and otherwise falls back to row 0. It also checks that names lists cue
 * names in store order, with an empty name for an unnamed cue.
 */
#include <gtest/gtest.h>

#include "playback/cueeditor/CueListPicker.h"
#include "playback/engine/PlaybackTest.h"
#include "support/PlaybackSamples.h"

namespace {

class CueListPickerTest : public PlaybackTest {};

TEST_F(CueListPickerTest, OpensOnTheRowChosenLastWhileTheListIsLongEnough) {
  LuSeque store = sampleStore();
  store.AddCue(LuCue{});
  LuCueListPicker picker;
  EXPECT_EQ(picker.openingRow(store), 0u);
  EXPECT_EQ(LuCueListPicker::names(store), (std::vector<std::string>{"Show", "Alpha", ""}));

  EXPECT_EQ(picker.load(2, store), 2u);
  EXPECT_EQ(picker.openingRow(store), 2u);
  // Row 3 is past the three cues, so load returns nullopt and the remembered row stays at 2.
  EXPECT_EQ(picker.load(3, store), std::nullopt);
  EXPECT_EQ(picker.openingRow(store), 2u);

  store.RemoveCue(2);
  // Removing the third cue leaves only two rows, so the remembered row 2 no longer fits and the
  // picker opens on row 0.
  EXPECT_EQ(picker.openingRow(store), 0u);
  EXPECT_EQ(picker.load(0, LuSeque{}), std::nullopt);
}

}  // namespace
