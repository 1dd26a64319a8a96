/*
 * Tests that the sequence picker lists the store's sequences as rows numbered from 1, and that
 * load gives back only a row the list has: row 1 of two is kept, row 2 and any row of an empty
 * store give nothing.
 */
#include <gtest/gtest.h>

#include "playback/seqeditor/SequenceRows.h"
#include "support/PlaybackSamples.h"

namespace {

TEST(SequencePickerTest, LoadReturnsARowTheListHas) {
  const LuSeque store = sampleStore();
  const LuSequencePicker picker{store};
  EXPECT_EQ(picker.rows(), (std::vector<SequenceRow>{{1, "Pack fade"}, {2, "Kółko ✓"}}));
  EXPECT_EQ(picker.load(1), 1u);
  EXPECT_EQ(picker.load(2), std::nullopt);
  EXPECT_EQ(LuSequencePicker{LuSeque{}}.load(0), std::nullopt);
}

}  // namespace
