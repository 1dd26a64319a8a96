/*
 * Tests the panel file. It has a twelve-byte header of the tag and the int 1, then 320 cue button
 * records (10 pages of 32), then 16 zones of 80 records (10 pages of 8), nine bytes each: 12 +
 * 2880 + 11520 = 14412 bytes. A file without the header is read in the older layout, and any input
 * changes only the records it holds in full.
 */
#include <gtest/gtest.h>

#include "live/PanelFile.h"
#include "support/TestFiles.h"

namespace {

// Little-endian; the top byte is widened to unsigned before the 24-bit shift so the shift cannot
// overflow an int.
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
  // Adding 5 skips the flash byte and musicBits to reach the id.
  EXPECT_EQ(int32At(bytes, 12 + 5), 1) << "page 0, button 0";
  EXPECT_EQ(int32At(bytes, 12 + 9 * 33 + 5), 34) << "page 1, button 1";
  // Zones start after the header and cue records: 12 + 320 × 9 = 2892.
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
  // With no header, 200 cue records (20 a page) come first, then 500 zone records (50 for each of
  // ten zones).
  for (int k = 0; k < 10 * 20; ++k) older.u8(0).i32(0).i32(5000 + k);
  for (int k = 0; k < 10 * 50; ++k) older.u8(1).i32(2).i32(6000 + k);

  const PanelFileHeader header = panel.Read(older.bytes());
  EXPECT_FALSE(header.hasHeader);
  EXPECT_EQ(panel.cueButtons.pages[1][0].id, 5020);
  EXPECT_EQ(panel.cueButtons.pages[9][19].id, 5199);
  for (std::size_t page = 0; page < kPanelPages; ++page)
    for (std::size_t cell = 20; cell < kCueCells; ++cell)
      EXPECT_EQ(panel.cueButtons.pages[page][cell].id, before.cueButtons.pages[page][cell].id);
  // Zone 9's record 49 holds 6000 + 9 × 50 + 49 = 6499, at page 49 / 8 = 6, cell 1.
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
  // The three whole records come from the empty panel, so they read as 0.
  EXPECT_EQ(panel.cueButtons.pages[0][2].id, 0);
  EXPECT_EQ(panel.cueButtons.pages[0][3].id, full.cueButtons.pages[0][3].id);
  EXPECT_EQ(panel.zones[0].pages, full.zones[0].pages);

  const TempDir dir;
  // Nothing creates the file in the fresh directory, so the panel keeps what it had.
  panel.Load(dir / "panel.qv7");
  EXPECT_EQ(panel.cueButtons.pages[0][3].id, full.cueButtons.pages[0][3].id);
}

}  // namespace
