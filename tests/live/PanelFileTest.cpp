#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "common/FileBytes.h"
#include "live/PanelFile.h"
#include "support/TestFiles.h"

namespace {

std::int32_t int32At(const Bytes& bytes, std::size_t offset) {
  return static_cast<std::int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// Every button holds something of its own, so a misplaced record shows.
PanelButtons everyButtonDistinct() {
  PanelButtons panel;
  std::int32_t id = 1;
  for (auto& page : panel.cueButtons.pages)
    for (LuButton& button : page) button.id = id++;
  for (LuSeqButtons& zone : panel.zones)
    for (auto& page : zone.pages)
      for (LuButton& button : page) button = {false, static_cast<std::uint8_t>(id % 2), 1 << (id % 5), id++};
  return panel;
}

TEST(PanelFileTest, WritesTheFixedLayoutAndReadsItBack) {
  const PanelButtons panel = everyButtonDistinct();
  const Bytes bytes = panel.toBytes();
  ASSERT_EQ(bytes.size(), 14412u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), GoldenBytes().tag("qv7 DAc").i32(1).bytes());
  EXPECT_EQ(int32At(bytes, 12 + 5), 1) << "page 0, button 0";
  EXPECT_EQ(int32At(bytes, 12 + 9 * 33 + 5), 34) << "page 1, button 1";
  EXPECT_EQ(int32At(bytes, 2892 + 5), 321) << "zone 0, page 0, row 0";
  const LuButton& last = panel.zones[15].pages[9][7];
  EXPECT_EQ(Bytes(bytes.end() - 9, bytes.end()), GoldenBytes().u8(last.flash).i32(last.musicBits).i32(last.id).bytes());

  PanelButtons again;
  EXPECT_TRUE(again.Read(bytes).hasHeader);
  EXPECT_EQ(again.toBytes(), bytes);
  EXPECT_EQ(again.zones[3].pages[2][5].musicBits, panel.zones[3].pages[2][5].musicBits);
}

TEST(PanelFileTest, OlderFileKeepsZonesElevenToSixteenAndCueButtonsPastTwenty) {
  PanelButtons panel = everyButtonDistinct();
  const PanelButtons before = panel;
  GoldenBytes older;
  for (int k = 0; k < 10 * 20; ++k) older.u8(0).i32(0).i32(5000 + k);
  for (int k = 0; k < 10 * 50; ++k) older.u8(1).i32(2).i32(6000 + k);

  const PanelFileHeader header = panel.Read(older.bytes());
  EXPECT_FALSE(header.hasHeader);
  EXPECT_EQ(panel.cueButtons.pages[1][0].id, 5020);
  EXPECT_EQ(panel.cueButtons.pages[9][19].id, 5199);
  for (std::size_t page = 0; page < kPanelPages; ++page)
    for (std::size_t cell = 20; cell < kCueCells; ++cell)
      EXPECT_EQ(panel.cueButtons.pages[page][cell].id, before.cueButtons.pages[page][cell].id);
  EXPECT_EQ(panel.zones[9].pages[6][1].id, 6499);
  EXPECT_EQ(panel.zones[9].pages[6][1].flash, 1);
  EXPECT_EQ(panel.zones[9].pages[6][2].id, before.zones[9].pages[6][2].id);
  for (std::size_t zone = 10; zone < kZones; ++zone)
    EXPECT_EQ(panel.zones[zone].pages, before.zones[zone].pages) << zone;
}

TEST(PanelFileTest, ShortOrMissingFilesKeepWhatTheyDoNotCover) {
  const PanelButtons full = everyButtonDistinct();
  PanelButtons panel = full;
  Bytes cut = PanelButtons().toBytes();
  cut.resize(12 + 9 * 3 + 4);  // three whole cue records and part of a fourth
  panel.Read(cut);
  EXPECT_EQ(panel.cueButtons.pages[0][2].id, 0);
  EXPECT_EQ(panel.cueButtons.pages[0][3].id, full.cueButtons.pages[0][3].id);
  EXPECT_EQ(panel.zones[0].pages, full.zones[0].pages);

  const TempDir dir;
  panel.Load(dir / "panel.qv7");
  EXPECT_EQ(panel.cueButtons.pages[0][3].id, full.cueButtons.pages[0][3].id);
}

TEST_F(PanelTest, SaveAndLoadRoundTripAndReportAFailedSave) {
  panel->AssignCue(0, 2);
  panel->AssignSequence(12, 3, 3);
  panel->SetMusicBits(12, 3, 8);
  panel->ToggleFlash(12, 3);
  const TempDir dir;
  EXPECT_TRUE(panel->SavePanel(dir / "panel.qv7"));

  LuPanel loaded(store, space, names);
  loaded.LoadPanel(dir / "panel.qv7");
  EXPECT_EQ(loaded.Buttons().toBytes(), readFileBytes(dir / "panel.qv7"));
  EXPECT_EQ(loaded.AssignedCounts()[12], 1);
  EXPECT_EQ(loaded.Update().cueCells[0].caption, "Dark");

  const auto failed = panel->SavePanel(dir / "missing" / "panel.qv7");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().kind, MessageKind::Error);
}

TEST_F(PanelTest, ExportGivesIdsInFileOrderAndDropsDeletedSequences) {
  panel->SelectCuePage(9);
  panel->AssignCue(31, 2);
  panel->AssignSequence(0, 0, 1);
  panel->AssignSequence(15, 7, 2);
  panel->SetMusicBits(15, 7, 16);
  panel->NextZonePage(1);
  panel->AssignSequence(1, 0, 3);
  panel->SetMusicBits(1, 0, 4);
  store.RemoveSequenceAt(2);

  const PanelExport exported = panel->Export();
  ASSERT_EQ(exported.cueIds.size(), 320u);
  ASSERT_EQ(exported.sequenceIds.size(), 1280u);
  ASSERT_EQ(exported.musicBits.size(), 1280u);
  EXPECT_EQ(exported.cueIds[319], 2);
  EXPECT_EQ(exported.sequenceIds[0], 1);
  EXPECT_EQ(exported.sequenceIds[15 * 80 + 7], 2);
  EXPECT_EQ(exported.musicBits[15 * 80 + 7], 16);
  EXPECT_EQ(exported.sequenceIds[80 + 8], 0) << "sequence 3 was deleted";
  EXPECT_EQ(exported.musicBits[80 + 8], 4);
}

}  // namespace
