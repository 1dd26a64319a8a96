/*
 * Tests the zone and cue button grids, each a set of pages of LuButton cells. A press lights at
 * most one button over all pages, and pressing the lit one darkens it. Drawing a page against a
 * store empties buttons whose sequence or cue is gone. Buttons are stored as nine-byte records,
 * and short or older-layout input leaves the buttons it does not cover as they were.
 */
#include <gtest/gtest.h>

#include "live/LuCueButtons.h"
#include "live/LuSeqButtons.h"
#include "support/TestFiles.h"

namespace {

LuSeque storeOf(std::initializer_list<const char*> names) {
  LuSeque store;
  for (const char* name : names) {
    LuSequence sequence;
    sequence.name = name;
    store.AddSequence(sequence);
  }
  return store;
}

TEST(ButtonsTest, LightingIsExclusiveOverEveryPage) {
  LuSeqButtons zone;
  zone.Assign(3, 1);
  zone.SetPage(4);
  zone.Assign(0, 2);

  // A press gives whether it took effect and the id to play: page 4 cell 0 gives {true, 2}.
  EXPECT_EQ(zone.Press(1), PressResult{}) << "an empty cell";
  EXPECT_EQ(zone.Press(0), (PressResult{true, 2}));
  zone.SetPage(0);
  EXPECT_EQ(zone.Press(3), (PressResult{true, 1}));
  EXPECT_TRUE(zone.At(3).Lit());
  EXPECT_FALSE(zone.pages[4][0].IsActive()) << "a press clears the other pages";

  EXPECT_EQ(zone.Press(3), (PressResult{true, 0})) << "pressing the lit button";
  for (const auto& page : zone.pages)
    for (const LuButton& button : page) EXPECT_FALSE(button.IsActive());
  // Zone pages hold cells 0 to 7.
  EXPECT_EQ(zone.Press(8), PressResult{}) << "outside the page";
}

TEST(ButtonsTest, ButtonOfADeletedSequenceEmptiesWhenDrawn) {
  LuSeque store = storeOf({"Wash", "Chase"});
  LuSeqButtons zone;
  zone.Assign(0, 1);
  zone.Assign(1, 2);
  zone.Press(1);
  store.RemoveSequenceAt(1);

  // Id 2 no longer resolves, so drawing the page also empties and darkens button 1.
  const ZoneCaptions captions = zone.DrawPage(store);
  EXPECT_EQ(captions.names[0], "Wash");
  EXPECT_EQ(captions.names[1], "");
  EXPECT_EQ(zone.At(1).id, 0);
  EXPECT_FALSE(zone.At(1).IsActive());
  EXPECT_EQ(zone.Press(1), PressResult{});
  EXPECT_EQ(zone.AssignedCount(store), 1);

  zone.SetPage(9);
  EXPECT_EQ(zone.DrawPage(store).pageLetter, 'J');
}

TEST(ButtonsTest, AssigningASequenceResetsFlashAndMusic) {
  LuSeqButtons zone;
  // The fields are, in order, the leading flag, flash, musicBits and id, so this sets flash 1 and
  // music bits 8 on id 5.
  zone.At(2) = {false, 1, 8, 5};
  zone.Assign(2, 7);
  EXPECT_EQ(zone.At(2).id, 7);
  EXPECT_EQ(zone.At(2).flash, 0);
  EXPECT_EQ(zone.At(2).musicBits, 0);
}

TEST(ButtonsTest, CuePageCaptionDarkensALitCueThatIsNoLongerLive) {
  LuSeque store;
  store.AddCue(LuCue()).name = "Show";
  LuCueButtons cues;
  cues.Assign(0, 1);
  cues.Assign(1, 9);
  cues.Press(0);

  // The second argument is checked against the lit button: 1 keeps cue 1 lit, while 0 below
  // darkens it.
  CueCaptions captions = cues.CaptionPage(store, 1);
  EXPECT_EQ(captions[0], "Show");
  EXPECT_EQ(captions[1], "");
  EXPECT_EQ(cues.At(1).id, 0) << "no cue 9";
  EXPECT_TRUE(cues.At(0).Lit());

  cues.CaptionPage(store, 0);
  EXPECT_FALSE(cues.At(0).IsActive());
}

TEST(ButtonsTest, RecordIsNineBytesAndAShortOneChangesNothing) {
  // The record is the flash byte, then musicBits and id as 32-bit ints: 1 + 4 + 4 bytes. The
  // leading flag is not written.
  const LuButton button{false, 1, 16, 0x01020304};
  OutStream out;
  button.Write(out);
  EXPECT_EQ(out.bytes(), GoldenBytes().u8(1).i32(16).i32(0x01020304).bytes());

  LuButton kept{false, 0, 2, 7};
  const Bytes shortRecord(out.bytes().begin(), out.bytes().end() - 1);
  InStream in(shortRecord);
  kept.Read(in);
  EXPECT_EQ(kept.flash, 0);
  EXPECT_EQ(kept.musicBits, 2);
  EXPECT_EQ(kept.id, 7);
}

// Older files: 20 cue buttons a page; 50 buttons of a zone, in page order.
TEST(ButtonsTest, OlderLayoutLeavesUncoveredButtonsAsTheyWere) {
  LuCueButtons cues;
  for (auto& page : cues.pages) page[25].id = 99;
  GoldenBytes older;
  // Ten pages of 20 in page order with ids 1 to 200, so page 9 cell 19 gets 200.
  for (int k = 0; k < 200; ++k) older.u8(0).i32(0).i32(k + 1);
  InStream cueIn(older.bytes());
  cues.ReadOlderLayout(cueIn);
  EXPECT_EQ(cues.pages[9][19].id, 200);
  for (const auto& page : cues.pages) {
    EXPECT_EQ(page[20].id, 0);
    EXPECT_EQ(page[25].id, 99);
  }

  LuSeqButtons zone;
  zone.pages[9][7].id = 77;
  zone.pages[6][2].id = 62;
  GoldenBytes zoneRecords;
  // Record k goes to page k / 8, cell k % 8. Record 8 goes to page 1 cell 0, and record 49 to page
  // 6 cell 1 with bits 0, since 49 % 3 is 1. Page 6 cell 2 onward keep their values.
  for (int k = 0; k < 50; ++k) zoneRecords.u8(0).i32(k % 3 == 0 ? 4 : 0).i32(k + 1);
  InStream zoneIn(zoneRecords.bytes());
  zone.ReadOlderLayout(zoneIn);
  EXPECT_EQ(zone.pages[1][0].id, 9);
  EXPECT_EQ(zone.pages[6][1].id, 50);
  EXPECT_EQ(zone.pages[6][1].musicBits, 0);
  EXPECT_EQ(zone.pages[0][3].musicBits, 4);
  EXPECT_EQ(zone.pages[6][2].id, 62);
  EXPECT_EQ(zone.pages[9][7].id, 77);
}

}  // namespace
