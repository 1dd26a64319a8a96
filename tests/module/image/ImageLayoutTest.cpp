/*
 * Compiles small shows and checks the byte layout of the result: the header's section offsets,
 * block and erase-unit counts, the identity field, cue records and the cue list, name strings with
 * their 3-byte directories, and the zone tables built from panel buttons and cue slots. Most tests
 * share twoCueShow, two sequences under two cues with non-ASCII names. They read the image through
 * the ImageBytes helpers.
 */
#include <gtest/gtest.h>

#include "module/image/ImageBytes.h"

namespace {

using image_layout::Section;

// The order the sections must appear in; the first test requires each one to start past the one
// before.
constexpr Section kSectionsInOrder[] = {Section::ChannelAttributes, Section::SequenceDirectory, Section::CueDirectory,
                                        Section::CueList,           Section::ChannelFlags,      Section::CueNames,
                                        Section::SequenceNames,     Section::ZoneSequences,     Section::ZoneMusicBits,
                                        Section::ZoneNames,         Section::PanTiltFixtures};

// Two stored sequences and three cues over them, with zone names of their own.
ShowDM twoCueShow() {
  ShowDM show;
  const auto a = show.store.AddSequence(sequenceWith("Kółko ✓", {sceneWith({{0, 1}, {7, 2}})}));
  const auto b = show.store.AddSequence(sequenceWith("Beta", {sceneWith({{3, 4}}), sceneWith({{3, 5}})}));
  LuCue first = cueWith("Żółw", {{0, a}, {2, b}});
  // These edits land in the slot records cueWith refreshed, and the cue record test reads them
  // back byte for byte.
  first.slotProps[0].speed = -20;
  first.slotProps[2].active = false;
  first.slotProps[2].music = true;
  first.slotProps[2].musicBits = 8;
  first.genAmplitude = 0.5;
  first.genSpeed = 2.0;
  show.store.AddCue(first);
  show.store.AddCue(cueWith("Second", {{2, a}}));
  for (std::size_t zone = 0; zone < kZones; ++zone) show.zoneNames[zone] = "Strefa " + std::to_string(zone + 1);
  show.zoneNames[15] = "Łuk €";
  // 35 characters, more than the 32-byte identity field holds.
  show.identity = "Klub Ń 1234567890123456789012345678";
  return show;
}

TEST(ImageLayoutTest, SectionsFollowEachOtherFromTheNextBlock) {
  const ShowDM show = twoCueShow();
  const ModuleImage image = show.Compile(show.AllCues());
  ASSERT_TRUE(image.transferable()) << ::testing::PrintToString(messageTexts(image));

  // The first section begins at the second block, at 256. The loop then requires each section to
  // start on a block boundary, after the one before.
  EXPECT_EQ(sectionAt(image, Section::ChannelAttributes), 256u);
  EXPECT_EQ(sectionAt(image, Section::SequenceDirectory), 2560u);
  std::uint32_t previous = 0;
  for (const Section section : kSectionsInOrder) {
    const std::uint32_t offset = sectionAt(image, section);
    EXPECT_GT(offset, previous) << static_cast<int>(section);
    EXPECT_EQ(offset % 256, 0u) << static_cast<int>(section);
    previous = offset;
  }
  // Cue records: 2 × 112 bytes after the 1024-byte directory.
  EXPECT_EQ(sectionAt(image, Section::CueList), sectionAt(image, Section::CueDirectory) + 1280);
  // The cue records' 1248 bytes round up to 1280. The cue list's 512-byte pointer table and two
  // 4-byte items, 520 bytes, round up to 768. Each zone table is 16 zones × 256 bytes = 4096.
  EXPECT_EQ(sectionAt(image, Section::ChannelFlags), sectionAt(image, Section::CueList) + 768);
  EXPECT_EQ(sectionAt(image, Section::ZoneMusicBits), sectionAt(image, Section::ZoneSequences) + 4096);
  EXPECT_EQ(sectionAt(image, Section::ZoneNames), sectionAt(image, Section::ZoneMusicBits) + 4096);
  // Header bytes 56 to 218 stay zero; byte 219, the block count word at 220 and the identity at
  // 224 follow them.
  for (std::size_t offset = 56; offset < 219; ++offset) EXPECT_EQ(byteAt(image, offset), 0u) << offset;

  // No fixtures: the list is its 2-byte count, and it ends the image.
  EXPECT_EQ(image.end, sectionAt(image, Section::PanTiltFixtures) + 2u);
  EXPECT_EQ(byteAt(image, 219), 22u);
  const std::uint32_t blocks = le32(image, 220);
  EXPECT_EQ(static_cast<std::int32_t>(blocks), image.blockCount);
  // The block count rounds the end up to whole 256-byte blocks, so an end of 257 gives 2.
  EXPECT_EQ(blocks, (image.end + 255) / 256);
  EXPECT_EQ(image.imageBytes().size(), blocks * 256);
  // imageBytes views the start of the buffer itself. The buffer keeps its full 8 MiB while only
  // blocks × 256 bytes of it form the image.
  EXPECT_EQ(image.imageBytes().data(), image.buffer.data());
  EXPECT_EQ(image.eraseUnits, 1);
  EXPECT_EQ(image.buffer.size(), 8u * 1024 * 1024);
}

TEST(ImageLayoutTest, EraseUnitsKeepFiveBlocksSpare) {
  // Each scene of one channel adds 6 bytes; 8191 of them bring the image to 251 blocks.
  struct Case {
    std::size_t scenes;
    std::int32_t blocks;
    std::int32_t units;
  };
  // 251 blocks still fit one erase unit with five blocks spare, and at 252 a second unit is
  // counted.
  for (const Case c : {Case{1, 60, 1}, Case{8191, 251, 1}, Case{8192, 252, 2}}) {
    ShowDM show;
    LuSequence sequence;
    for (std::size_t i = 0; i < c.scenes; ++i) sequence.AddScene(sceneWith({{0, 1}}));
    const auto stored = show.store.AddSequence(sequence);
    show.store.AddCue(cueWith("cue", {{0, stored}}));
    const ModuleImage image = show.Compile(show.AllCues());
    ASSERT_TRUE(image.transferable());
    EXPECT_EQ(image.blockCount, c.blocks) << c.scenes;
    EXPECT_EQ(image.eraseUnits, c.units) << c.scenes;
  }
}

TEST(ImageLayoutTest, IdentityIsCutTo32BytesOfTheCodePage) {
  const ShowDM show = twoCueShow();
  const ModuleImage image = show.Compile(show.AllCues());
  // Ń is one byte in the image, so the cut keeps 32 non-zero bytes and leaves no terminator when
  // the name fills the field.
  const std::string expected = "Klub \xD1 1234567890123456789012345";
  EXPECT_EQ(bytesAt(image, 224, 32), std::vector<std::uint8_t>(expected.begin(), expected.end()));

  ShowDM shortName = twoCueShow();
  shortName.identity = "Bar";
  const ModuleImage padded = shortName.Compile(shortName.AllCues());
  // A shorter name is zero-padded to the full 32 bytes.
  EXPECT_EQ(bytesAt(padded, 224, 4), (std::vector<std::uint8_t>{'B', 'a', 'r', 0}));
  EXPECT_EQ(bytesAt(padded, 228, 28), std::vector<std::uint8_t>(28, 0));
}

TEST(ImageLayoutTest, CueRecordsCarrySlotsBySequenceIndex) {
  const ShowDM show = twoCueShow();
  const ModuleImage image = show.Compile(show.AllCues());
  const std::uint32_t directory = sectionAt(image, Section::CueDirectory);
  const std::uint32_t first = le32(image, directory);
  // The directory holds 4-byte record offsets. The first record starts right after the directory's
  // 1024 bytes and the next 112 bytes later, and a zero offset follows the last cue.
  EXPECT_EQ(first, directory + 1024);
  EXPECT_EQ(le32(image, directory + 4), first + 112);
  EXPECT_EQ(le32(image, directory + 8), 0u);

  // Slot 0: active, speed -20, sequence "Beta"... sorted by number: a is 1 (index 0), b is 2.
  EXPECT_EQ(bytesAt(image, first, 7), (std::vector<std::uint8_t>{0x03, 1, 0xEC, 64, 34, 0, 0}));
  // Each slot is 7 bytes, 16 to the 112-byte record, and the empty slot 1 is all zeros. The third
  // byte 0xEC is -20 as a signed byte, and the sequence index is the 16-bit word at the slot's
  // byte 5.
  EXPECT_EQ(bytesAt(image, first + 7, 7), std::vector<std::uint8_t>(7, 0));
  // Slot 2: inactive but following the music in 8-beat steps, on index 1.
  EXPECT_EQ(bytesAt(image, first + 14, 7), (std::vector<std::uint8_t>{0x04, 8, 0, 64, 34, 1, 0}));
  // Slots 3 to 15 hold nothing and stay zero.
  EXPECT_EQ(bytesAt(image, first + 21, 112 - 21), std::vector<std::uint8_t>(112 - 21, 0));
  // The second cue's default factors: full amplitude, speed bar 0.
  EXPECT_EQ(bytesAt(image, first + 112 + 14, 7), (std::vector<std::uint8_t>{0x03, 1, 0, 128, 0, 0, 0}));
}

TEST(ImageLayoutTest, CueListPointsAtOneItemPerCue) {
  const ShowDM show = twoCueShow();
  const ModuleImage image = show.Compile(show.AllCues());
  const std::uint32_t list = sectionAt(image, Section::CueList);
  // The list opens with two bytes, the second being the last cue's index, here 1. 4-byte pointers
  // from list + 2 lead to 4-byte items from list + 512, each ending in its cue's index.
  EXPECT_EQ(bytesAt(image, list, 2), (std::vector<std::uint8_t>{0, 1}));
  EXPECT_EQ(le32(image, list + 2), list + 512);
  EXPECT_EQ(le32(image, list + 6), list + 516);
  // The pointer table runs to list + 511, and everything after the two pointers is zero.
  EXPECT_EQ(bytesAt(image, list + 10, 502), std::vector<std::uint8_t>(502, 0));
  EXPECT_EQ(bytesAt(image, list + 512, 8), (std::vector<std::uint8_t>{1, 5, 0, 0, 1, 5, 0, 1}));
}

TEST(ImageLayoutTest, NamesAreCodePageStringsWithThreeByteDirectories) {
  const ShowDM show = twoCueShow();
  const ModuleImage image = show.Compile(show.AllCues());
  const std::uint32_t cueNames = sectionAt(image, Section::CueNames);
  // "Żółw": Ż ó ł in the code page; the directory follows the strings at once.
  EXPECT_EQ(bytesAt(image, cueNames, 12),
            (std::vector<std::uint8_t>{0xAF, 0xF3, 0xB3, 'w', 0, 'S', 'e', 'c', 'o', 'n', 'd', 0}));
  // "Żółw" takes 5 bytes with its terminator and "Second" 7, so the cue name directory starts 12
  // bytes in.
  EXPECT_EQ(sectionAt(image, Section::CueNameDirectory), cueNames + 12);
  EXPECT_EQ(le24(image, cueNames + 12), cueNames);
  EXPECT_EQ(le24(image, cueNames + 15), cueNames + 5);
  // The byte after the two 3-byte entries is zero.
  EXPECT_EQ(byteAt(image, cueNames + 18), 0u);

  // Characters the code page lacks become '?'.
  EXPECT_EQ(namesOf(image, Section::SequenceNameDirectory, 2), (std::vector<std::string>{"K\xF3\xB3ko ?", "Beta"}));

  // 17 names: the compiler's "ALL ZONES" first, then the 16 zone names, with Ł and € each becoming
  // one byte.
  const std::vector<std::string> zones = namesOf(image, Section::ZoneNameDirectory, 17);
  EXPECT_EQ(zones.front(), "ALL ZONES");
  EXPECT_EQ(zones[1], "Strefa 1");
  EXPECT_EQ(zones.back(), "\xA3uk \x80");
  // The zone name directory's first entry points at the start of the zone names section.
  EXPECT_EQ(sectionAt(image, Section::ZoneNames), le24(image, sectionAt(image, Section::ZoneNameDirectory)));
}

TEST(ImageLayoutTest, ZonesOfferThePanelsButtonsThenTheCuesSequencesOnce) {
  ShowDM show;
  for (int i = 1; i <= 5; ++i) show.store.AddSequence(sequenceWith("s" + std::to_string(i), {sceneWith({{0, 1}})}));
  const auto seq = [&](std::int32_t n) { return show.store.FindSequence(n); };
  show.store.AddCue(cueWith("a", {{0, seq(2)}, {1, seq(5)}}));
  show.store.AddCue(cueWith("b", {{0, seq(3)}, {1, seq(5)}}));
  PanelExport panel;
  // 1280 buttons are 16 zones of 80. Button 80 is zone 1's first, and 1279 is zone 15's last.
  panel.sequenceIds.assign(1280, 0);
  panel.musicBits.assign(1280, 0);
  // Zone 0, page 0 row 1 and page 9 row 7; zone 15's last button; a button whose sequence is gone.
  panel.sequenceIds[1] = 3;
  panel.musicBits[1] = 16;
  panel.sequenceIds[79] = 3;
  panel.musicBits[79] = -2;
  panel.sequenceIds[1279] = 4;
  panel.musicBits[1279] = 1;
  // Sequence 0 names no sequence, so this button adds nothing to zone 1 despite its music bits.
  panel.sequenceIds[80] = 0;
  panel.musicBits[80] = 4;
  LuSequeDM selection = show.AllCues();
  selection.AddPanel(panel);
  const ModuleImage image = show.Compile(selection);
  ASSERT_TRUE(image.transferable());

  // Module sequences 2, 3, 4, 5 get indices 0 to 3.
  const std::uint32_t zones = sectionAt(image, Section::ZoneSequences);
  const std::uint32_t bits = sectionAt(image, Section::ZoneMusicBits);
  // Each zone owns a 256-byte table of 16-bit words, so zone z starts at table + 256 × z.
  const auto zoneWords = [&](std::uint32_t table, std::size_t zone, std::size_t count) {
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i < count; ++i) words.push_back(le16(image, table + 256 * zone + 2 * i));
    return words;
  };
  // Zone 0 lists both panel buttons on sequence 3 (index 1), then the cues' slot-0 sequences. That
  // adds 2 (index 0), while 3 is already offered and left out, and 0xFFFF ends the list. The music
  // bits -2 are stored as 0xFFFE, and the cue entry carries 0.
  EXPECT_EQ(zoneWords(zones, 0, 4), (std::vector<std::uint32_t>{1, 1, 0, 0xFFFF}));
  EXPECT_EQ(zoneWords(bits, 0, 4), (std::vector<std::uint32_t>{16, 0xFFFE, 0, 0}));
  // Both cues play sequence 5 in slot 1, yet zone 1 lists its index 3 once. Zone 2 has no sequence
  // and holds just the end mark.
  EXPECT_EQ(zoneWords(zones, 1, 2), (std::vector<std::uint32_t>{3, 0xFFFF}));
  EXPECT_EQ(zoneWords(zones, 2, 1), (std::vector<std::uint32_t>{0xFFFF}));
  // Sequence 4 is only on zone 15's last button, as index 2 with music bits 1.
  EXPECT_EQ(zoneWords(zones, 15, 2), (std::vector<std::uint32_t>{2, 0xFFFF}));
  EXPECT_EQ(zoneWords(bits, 15, 1), (std::vector<std::uint32_t>{1}));
}

TEST(ImageLayoutTest, SlotsOfSequencesTheStoreLacksAreLeftEmpty) {
  ShowDM show;
  const auto kept = show.store.AddSequence(sequenceWith("kept", {sceneWith({{0, 1}})}));
  LuCue cue = cueWith("cue", {{0, kept}});
  // Slot 4 names sequence 77, which the store lacks. The selection still keeps it as a second
  // slot, but the image leaves that slot zero and zone 4 empty.
  cue.slotProps[4].sequenceNumber = 77;
  show.store.AddCue(cue);
  LuSequeDM selection = show.AllCues();
  EXPECT_EQ(selection.Cues()[0].slots.size(), 2u);
  const ModuleImage image = show.Compile(selection);
  ASSERT_TRUE(image.transferable());
  const std::uint32_t record = le32(image, sectionAt(image, Section::CueDirectory));
  // Slot 0 keeps its leading 0x03, and slot 4's 7 bytes start at 28 = 4 × 7.
  EXPECT_EQ(byteAt(image, record), 3u);
  EXPECT_EQ(bytesAt(image, record + 28, 7), std::vector<std::uint8_t>(7, 0));
  EXPECT_EQ(le16(image, sectionAt(image, Section::ZoneSequences) + 256 * 4), 0xFFFFu);
}

TEST(ImageLayoutTest, ASequenceTwoCuesShareIsListedOnce) {
  ShowDM show;
  const auto shared = show.store.AddSequence(sequenceWith("shared", {sceneWith({{0, 1}})}));
  const auto other = show.store.AddSequence(sequenceWith("other", {sceneWith({{1, 1}})}));
  // Cue a plays other in slot 3 and shared in slot 5, and cue b also plays shared in slot 5.
  show.store.AddCue(cueWith("a", {{3, other}, {5, shared}}));
  show.store.AddCue(cueWith("b", {{5, shared}}));
  const ModuleImage image = show.Compile(show.AllCues());
  ASSERT_TRUE(image.transferable());
  const std::uint32_t directory = sectionAt(image, Section::SequenceDirectory);
  // Two entries of 7 bytes; the rest of the block is empty.
  EXPECT_NE(le32(image, directory + 7), 0u);
  EXPECT_EQ(bytesAt(image, directory + 14, 256 - 14), std::vector<std::uint8_t>(256 - 14, 0));
  // Names follow the sequences' store order, shared then other, not the order of cue a's slots.
  EXPECT_EQ(namesOf(image, Section::SequenceNameDirectory, 2), (std::vector<std::string>{"shared", "other"}));
  const std::uint32_t records = sectionAt(image, Section::CueDirectory) + 1024;
  // The word at a slot's byte 5 is its sequence index. Both cues' slot 5 use index 0, and cue a's
  // slot 3 uses index 1.
  EXPECT_EQ(le16(image, records + 5 * 7 + 5), 0u);
  EXPECT_EQ(le16(image, records + 3 * 7 + 5), 1u);
  EXPECT_EQ(le16(image, records + 112 + 5 * 7 + 5), 0u);
  // Zone 5 offers the shared sequence once.
  EXPECT_EQ(le16(image, sectionAt(image, Section::ZoneSequences) + 256 * 5 + 2), 0xFFFFu);
}

TEST(ImageLayoutTest, TheSelectionIsLeftAsItWas) {
  const ShowDM show = twoCueShow();
  const LuSequeDM selection = show.AllCues();
  const std::vector<LuCueDM> before = selection.Cues();
  // The selection is passed by const reference, and its cues are still compared before and after
  // compiling.
  show.Compile(selection);
  EXPECT_EQ(selection.Cues(), before);
}

}  // namespace
