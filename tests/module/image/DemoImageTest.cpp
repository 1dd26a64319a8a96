/*
 * Compiles every cue of the built demo project, with its panel export, into a module image and
 * checks the image's shape. Sections appear in ascending order, and the image fills a whole number
 * of 256-byte blocks whose count is stored at byte 220. Each sequence record parses with its scene
 * and generator counts, and each used cue slot points at an existing sequence. The pan/tilt list
 * is non-empty exactly when a club fixture type has pan/tilt active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/ProjectConfig.h"
#include "app/Settings.h"
#include "live/PanelFile.h"
#include "module/image/ImageBytes.h"
#include "support/TestFiles.h"

namespace {

using image_layout::Section;

const std::filesystem::path kDemo = std::filesystem::path(LUMETRA_BUILT_DATA) / "demo";

// The demo project loaded in the order the program opens a project.
ShowDM demoShow() {
  ShowDM show;
  show.library.load(kDemo / "library.qv7");
  // The club takes the library's devices, so the library is loaded first.
  show.club.load(kDemo / "club.qv7", show.library.devices);
  show.club.rebuildBlackout();
  show.store.LoadSequences(kDemo / "sequences.qv7");
  show.store.LoadCues(kDemo / "cues.qv7");
  const TempDir dir;
  // The settings come from a file in a fresh directory that nothing writes.
  const ProjectConfig config = ReadProjectConfig(kDemo / "qv7.cnf", Settings(dir / "none.ini"), "Page 1");
  std::copy(config.zoneNames.begin(), config.zoneNames.end(), show.zoneNames.begin());
  show.identity = "Demo";
  return show;
}

TEST(DemoImageTest, EveryCueAndThePanelCompileIntoAWellFormedImage) {
  const ShowDM show = demoShow();
  ASSERT_FALSE(show.store.cues.empty());
  PanelButtons panel;
  panel.Load(kDemo / "panel.qv7");
  LuSequeDM selection = show.AllCues();
  selection.AddPanel(panel.Export(show.store));
  const ModuleImage image = show.Compile(selection);
  ASSERT_TRUE(image.transferable()) << ::testing::PrintToString(messageTexts(image));

  std::uint32_t previous = 0;
  for (const Section section :
       {Section::ChannelAttributes, Section::SequenceDirectory, Section::CueDirectory, Section::CueList,
        Section::ChannelFlags, Section::CueNames, Section::CueNameDirectory, Section::SequenceNames,
        Section::SequenceNameDirectory, Section::ZoneSequences, Section::ZoneMusicBits, Section::ZoneNames,
        Section::ZoneNameDirectory, Section::PanTiltFixtures}) {
    const std::uint32_t offset = sectionAt(image, section);
    EXPECT_GT(offset, previous) << static_cast<int>(section);
    previous = offset;
  }
  EXPECT_LT(previous, image.end);
  // blockCount is the least whole number of blocks holding end bytes: with end 1000, 4 × 256 =
  // 1024 ≥ 1000 > 768.
  EXPECT_GE(static_cast<std::size_t>(image.blockCount) * 256, image.end);
  EXPECT_LT(static_cast<std::size_t>(image.blockCount - 1) * 256, image.end);
  EXPECT_EQ(le32(image, 220), static_cast<std::uint32_t>(image.blockCount));

  // Every sequence record reads back to where the next one starts.
  const std::size_t sequences = selection.Sequences().size();
  ASSERT_GT(sequences, 0u);
  for (std::size_t i = 0; i < sequences; ++i) {
    const SequenceDM sequence = sequenceOf(image, i);
    EXPECT_EQ(sequence.sceneCount, selection.Sequences()[i].SceneCount());
    for (const SceneDM& scene : sequence.scenes) EXPECT_EQ(scene.generatorCount, scene.generators.size());
  }
  // Every used slot names a module sequence.
  const std::uint32_t records = sectionAt(image, Section::CueDirectory) + 1024;
  for (std::size_t cue = 0; cue < selection.Cues().size(); ++cue)
    for (std::size_t slot = 0; slot < 16; ++slot) {
      const std::size_t entry = records + 112 * cue + 7 * slot;
      // A slot counts as used when either of its first two bytes is nonzero; its sequence index is
      // the 16-bit value at byte 5.
      if (byteAt(image, entry) != 0 || byteAt(image, entry + 1) != 0) {
        EXPECT_LT(le16(image, entry + 5), sequences);
      }
    }
  EXPECT_EQ(le16(image, sectionAt(image, Section::PanTiltFixtures)) > 0,
            std::any_of(show.club.fixtures.begin(), show.club.fixtures.end(),
                        [](const auto& fixture) { return LuClub::typeOf(*fixture).panTilt.active; }));
}

}  // namespace
