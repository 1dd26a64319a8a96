/*
 * Drives the compiler to its limits and checks what it refuses: cue counts outside 1 to 127, zones
 * or shows with too many sequences, images past the module's memory, and scene counts a 16-bit
 * field cannot hold. Each refusal yields error messages ending in "NO MEMORY" and makes the image
 * non-transferable. In the count tests, it also leaves the affected sections' header offsets at
 * zero.
 */
#include <gtest/gtest.h>

#include "module/image/ImageBytes.h"

namespace {

using image_layout::Section;
using Texts = std::vector<std::string>;

// A show of count cues, each playing its own sequence in slot 0.
ShowDM cuesOnOwnSequences(std::size_t count) {
  ShowDM show;
  for (std::size_t i = 0; i < count; ++i) {
    const auto sequence = show.store.AddSequence(sequenceWith("s", {sceneWith({{0, 1}})}));
    // i % 16 spreads the cues over all 16 slots, so no zone nears its entry limit.
    show.store.AddCue(cueWith("c", {{i % 16, sequence}}));
  }
  return show;
}

TEST(ImageLimitsTest, CueCountMustBeOneTo127) {
  struct Case {
    std::size_t cues;
    Texts messages;
  };
  // Zero cues and more than 127 are refused, and each of those cases expects "NO MEMORY" after the
  // specific message.
  for (const Case& c : {Case{0, {"Too few CUEs", "NO MEMORY"}}, Case{1, {}}, Case{127, {}},
                        Case{128, {"Too many CUEs", "NO MEMORY"}}, Case{256, {"Too many CUEs", "NO MEMORY"}}}) {
    const ShowDM show = cuesOnOwnSequences(c.cues);
    const ModuleImage image = show.Compile(show.AllCues());
    EXPECT_EQ(messageTexts(image), c.messages) << c.cues;
    EXPECT_EQ(image.transferable(), c.messages.empty()) << c.cues;
    if (!image.transferable()) {
      // A refused cue count leaves the cue directory and cue list offsets at zero.
      EXPECT_EQ(sectionAt(image, Section::CueDirectory), 0u);
      EXPECT_EQ(sectionAt(image, Section::CueList), 0u);
    }
  }
}

TEST(ImageLimitsTest, TheCueListOf127CuesEndsBeforeItsItems) {
  const ShowDM show = cuesOnOwnSequences(127);
  const ModuleImage image = show.Compile(show.AllCues());
  const std::uint32_t list = sectionAt(image, Section::CueList);
  // With 127 cues the last index is 126. The pointer table from list + 2 ends at list + 510, so
  // the word at 510 is zero and the items still start at 512.
  EXPECT_EQ(byteAt(image, list + 1), 126u);
  EXPECT_EQ(le32(image, list + 2 + 4 * 126), list + 512 + 4 * 126);
  EXPECT_EQ(le16(image, list + 510), 0u);
  EXPECT_EQ(bytesAt(image, list + 512 + 4 * 126, 4), (std::vector<std::uint8_t>{1, 5, 0, 126}));
}

// Zone 0 gets the panel's first buttons plus the sequences of the cues' first slots.
ModuleImage zoneOf(std::size_t panelButtons, std::size_t cueSequences) {
  ShowDM show;
  const auto panelSequence = show.store.AddSequence(sequenceWith("panel", {}));
  for (std::size_t i = 0; i < cueSequences; ++i) {
    const auto sequence = show.store.AddSequence(sequenceWith("s", {}));
    show.store.AddCue(cueWith("c", {{0, sequence}}));
  }
  PanelExport panel;
  panel.sequenceIds.assign(1280, 0);
  panel.musicBits.assign(1280, 0);
  // All of these buttons belong to zone 0 and name the same sequence. Each one stays a separate
  // zone entry.
  for (std::size_t i = 0; i < panelButtons; ++i) panel.sequenceIds[i] = panelSequence->number;
  LuSequeDM selection = show.AllCues();
  selection.AddPanel(panel);
  return show.Compile(selection);
}

TEST(ImageLimitsTest, A128thZoneEntryIsTooManySequences) {
  const ModuleImage full = zoneOf(80, 47);
  EXPECT_TRUE(full.transferable()) << ::testing::PrintToString(messageTexts(full));
  const std::uint32_t zones = sectionAt(full, Section::ZoneSequences);
  // 80 buttons and 47 cue sequences fill 127 words. Word 126 is the last cue's sequence, index 47
  // after the panel sequence's 0, and word 127 is the end mark, so one more entry leaves no room
  // for it.
  EXPECT_EQ(le16(full, zones + 2 * 126), 47u);
  EXPECT_EQ(le16(full, zones + 2 * 127), 0xFFFFu);

  const ModuleImage over = zoneOf(80, 48);
  EXPECT_EQ(messageTexts(over), (Texts{"Too many sequences", "NO MEMORY"}));
  // The refused zone leaves both zone table offsets at zero.
  EXPECT_EQ(sectionAt(over, Section::ZoneSequences), 0u);
  EXPECT_EQ(sectionAt(over, Section::ZoneMusicBits), 0u);
}

TEST(ImageLimitsTest, MoreThan2032SequencesAreTooMany) {
  // 127 cues of 16 own sequences each fill all 2032; one more panel sequence also overfills its zone.
  ShowDM show;
  // Each cue gets 16 fresh empty sequences, 127 × 16 = 2032 in all.
  for (int c = 0; c < 127; ++c) {
    LuCue cue;
    for (std::size_t slot = 0; slot < 16; ++slot) cue.PutSequence(slot, show.store.AddSequence(LuSequence{}), 0);
    cue.RefreshSlotProps();
    show.store.AddCue(cue);
  }
  const ModuleImage all = show.Compile(show.AllCues());
  EXPECT_TRUE(all.transferable()) << ::testing::PrintToString(messageTexts(all));
  // Empty sequences: each record is its 2-byte channel count.
  EXPECT_EQ(le32(all, 2560), 2560 + 14336u);
  EXPECT_EQ(le32(all, 2560 + 7 * 2031), 2560 + 14336u + 2 * 2031);

  const auto extra = show.store.AddSequence(LuSequence{});
  PanelExport panel;
  panel.sequenceIds.assign(1280, 0);
  panel.musicBits.assign(1280, 0);
  panel.sequenceIds[0] = extra->number;
  LuSequeDM selection = show.AllCues();
  selection.AddPanel(panel);
  const ModuleImage over = show.Compile(selection);
  // One message is for the total and one for zone 0, whose 127 cue sequences and the panel's make
  // 128.
  EXPECT_EQ(messageTexts(over), (Texts{"Too many sequences", "Too many sequences", "NO MEMORY"}));
  EXPECT_EQ(sectionAt(over, Section::SequenceDirectory), 0u);
}

// One sequence whose first scene sets every channel and whose other scenes set none.
ModuleImage sized(std::size_t scenes) {
  ShowDM show;
  LuSequence sequence;
  LuScene full;
  // Every scene stores a value for each of the 1024 used channels, so later scenes that set none
  // still take 1029 bytes each.
  for (std::int32_t channel = 0; channel < 1024; ++channel) full.SetStatus(channel, {.value = 1});
  sequence.AddScene(full);
  for (std::size_t i = 1; i < scenes; ++i) sequence.AddScene(LuScene{});
  show.store.AddCue(cueWith("big", {{0, show.store.AddSequence(sequence)}}));
  return show.Compile(show.AllCues());
}

TEST(ImageLimitsTest, AnImageBeyondTheModulesMemoryIsRefused) {
  // 1029 bytes a scene: about 4060 scenes fill the module's memory.
  const ModuleImage fits = sized(4050);
  EXPECT_TRUE(fits.transferable());
  EXPECT_LE(fits.end, 4194303u);
  // The 4049 scenes after the first contribute 1024 zero values each.
  EXPECT_EQ(fits.zeroFilledValues, 4049u * 1024);

  const ModuleImage tooLarge = sized(4080);
  // 4080 scenes end past 4194303 and are refused with only "NO MEMORY".
  EXPECT_GT(tooLarge.end, 4194303u);
  EXPECT_EQ(messageTexts(tooLarge), (Texts{"NO MEMORY"}));

  // Beyond the 8 MiB buffer nothing is written outside it.
  const ModuleImage huge = sized(9000);
  // 9000 × 1029 bytes exceeds the 8 MiB buffer. The buffer stays that size, and imageBytes covers
  // all of it.
  EXPECT_EQ(messageTexts(huge), (Texts{"NO MEMORY"}));
  EXPECT_EQ(huge.buffer.size(), 8u * 1024 * 1024);
  EXPECT_EQ(huge.imageBytes().size(), huge.buffer.size());
}

TEST(ImageLimitsTest, ASceneCountTheDirectoryCannotHoldIsRefused) {
  ShowDM show;
  LuSequence sequence;
  // 65536 empty scenes are one more than the 16-bit scene count field can hold, though the image
  // itself stays small.
  sequence.scenes.resize(65536);
  show.store.AddCue(cueWith("long", {{0, show.store.AddSequence(sequence)}}));
  const ModuleImage image = show.Compile(show.AllCues());
  EXPECT_LT(image.end, 4194303u);
  EXPECT_EQ(messageTexts(image), (Texts{"NO MEMORY"}));
}

}  // namespace
