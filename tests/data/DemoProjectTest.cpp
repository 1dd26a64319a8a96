/*
 * Loads the built demo project and checks that its patch, page captions, groups, cues and panel
 * buttons agree with each other. Each cue is then rendered through the command line runner: one
 * output line per tick, with 1024 comma-separated values where the first 512 belong to universe 0
 * and the rest to universe 1. Finally, the demo packed into an archive must render the same frames
 * as the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "app/ArchiveCommands.h"
#include "app/ProjectConfig.h"
#include "app/RunCommand.h"
#include "cli/LoadProject.h"
#include "common/FileBytes.h"
#include "installation/Groups.h"
#include "live/PanelFile.h"
#include "support/CliRun.h"
#include "support/TestFiles.h"

namespace {

const std::filesystem::path kDemo = std::filesystem::path(LUMETRA_BUILT_DATA) / "demo";

// stoi throws on a non-number, which fails the test; an empty line gives no values.
std::vector<int> valuesOf(const std::string& line) {
  std::vector<int> values;
  std::istringstream in(line);
  for (std::string value; std::getline(in, value, ',');) values.push_back(std::stoi(value));
  return values;
}

TEST(DemoProjectTest, PatchesBothUniversesOnTheTwoFloorPages) {
  const ProjectData project = loadProject(kDemo).value();
  const LuClub& club = project.club;
  // A fixture whose type the loader cannot find is dropped without a word.
  EXPECT_EQ(club.count(), ClubFile::read(readFileBytes(kDemo / "club.qv7").value()).fixtures.size());
  EXPECT_GE(club.count(), 30u);
  std::set<std::int64_t> universes;
  std::set<std::int32_t> pages;
  std::set<std::int32_t> starts;
  for (const auto& fixture : club.fixtures) {
    universes.insert(fixture->universe());
    pages.insert(fixture->page);
    starts.insert(fixture->start);
  }
  // Both universes and both floor pages must be used, and nothing else.
  EXPECT_EQ(universes, (std::set<std::int64_t>{0, 1}));
  EXPECT_EQ(pages, (std::set<std::int32_t>{0, 1}));
  const auto usage = club.usage();
  // No usage entry is above 1.
  EXPECT_LE(*std::max_element(usage.begin(), usage.end()), 1);

  const TempDir dir;
  // Settings come from a file name in the empty temp dir, so nothing in it can affect the config.
  const ProjectConfig config = ReadProjectConfig(kDemo / "qv7.cnf", Settings(dir / "none.ini"), "Page 1");
  ASSERT_EQ(config.pageCaptions.size(), 2u);
  EXPECT_NE(config.pageCaptions[0], "");
  EXPECT_NE(config.pageCaptions[1], "");
  EXPECT_NE(config.zoneNames[0], "1");

  LuStoredGroups groups;
  groups.load(kDemo / "groups.qv7");
  EXPECT_GE(groups.groups.size(), 8u);
  for (const LuGrupaBasic& group : groups.groups) {
    EXPECT_FALSE(group.picture.empty()) << group.name;
    EXPECT_FALSE(group.members.empty()) << group.name;
    // Members are fixture start addresses, so each must match a patched fixture.
    for (const std::int32_t member : group.members) EXPECT_TRUE(starts.contains(member)) << group.name;
  }
}

TEST(DemoProjectTest, CuesAndPanelButtonsNameStoredSequences) {
  ProjectData project = loadProject(kDemo).value();
  LuSeque& store = project.store;
  EXPECT_GE(store.sequences.size(), 10u);
  ASSERT_GE(store.cues.size(), 8u);
  for (const LuCue& cue : store.cues) {
    int playing = 0;
    // A sequence number of 0 marks an empty slot; each filled slot's engine must point at that
    // exact sequence.
    for (std::size_t slot = 0; slot < kCueSlots; ++slot) {
      const std::int32_t number = cue.slotProps[slot].sequenceNumber;
      if (number == 0) continue;
      ++playing;
      // Slots are reported 1-based.
      EXPECT_EQ(cue.engines[slot].sequence->number, number) << cue.name << " slot " << slot + 1;
    }
    EXPECT_GE(playing, 2) << cue.name;
  }

  PanelButtons panel;
  panel.Load(kDemo / "panel.qv7");
  std::set<std::int32_t> cuesOnButtons;
  for (const auto& page : panel.cueButtons.pages)
    for (const LuButton& button : page)
      if (!button.Empty()) {
        EXPECT_NE(store.FindCue(button.id), nullptr) << button.id;
        cuesOnButtons.insert(button.id);
      }
  // Every button resolves to a stored cue, so equal set sizes mean every cue is on some button.
  EXPECT_EQ(cuesOnButtons.size(), store.cues.size());
  std::set<std::int32_t> sequencesOnButtons;
  for (const LuSeqButtons& zone : panel.zones)
    for (const auto& page : zone.pages)
      for (const LuButton& button : page)
        if (!button.Empty()) {
          EXPECT_NE(store.FindSequence(button.id), nullptr) << button.id;
          sequencesOnButtons.insert(button.id);
        }
  EXPECT_EQ(sequencesOnButtons.size(), store.sequences.size());
}

// The demo plays the first cue; every cue is a moving show, not a still picture.
TEST(DemoProjectTest, EveryCueRendersAChangingShowAndTheFirstLightsBothUniverses) {
  const TempDir dir;
  ProjectData project = loadProject(kDemo).value();
  for (const LuCue& cue : project.store.cues) {
    SCOPED_TRACE(cue.name);
    const CliRun run = runCli(dir, {"render", kDemo.string(), "--cue", std::to_string(cue.number), "--ticks", "200"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 200u);
    int changes = 0;
    // Counts frames that differ from the one before; more than 150 of the 199 transitions must
    // change.
    for (std::size_t tick = 1; tick < lines.size(); ++tick) changes += lines[tick] != lines[tick - 1];
    EXPECT_GT(changes, 150);
    std::array<bool, 2> lit{};
    for (const std::string& line : lines) {
      const std::vector<int> values = valuesOf(line);
      ASSERT_EQ(values.size(), 1024u);
      // lit keeps any universe that was non-zero in any frame.
      lit[0] = lit[0] || std::any_of(values.begin(), values.begin() + 512, [](int v) { return v > 0; });
      lit[1] = lit[1] || std::any_of(values.begin() + 512, values.end(), [](int v) { return v > 0; });
    }
    // Cue 1 must light both universes; the other cues need at least one.
    EXPECT_TRUE(cue.number == 1 ? lit[0] && lit[1] : lit[0] || lit[1]);
  }
}

// The demo saved as the program saves a project plays the same frames.
TEST(DemoProjectTest, AsAnArchiveRendersTheSameFrames) {
  const TempDir dir;
  const auto archive = dir / "demo.qv";
  int exitCode = -1;
  // RunCommand reports success of the launch, and exitCode carries the archiver's own result.
  ASSERT_TRUE(RunCommand(AddToArchive(archive, kDemo.string()), true, exitCode));
  ASSERT_EQ(exitCode, 0);
  const auto render = [&](const std::filesystem::path& project) {
    const CliRun run = runCli(dir, {"render", project.string(), "--cue", "1", "--ticks", "100"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  };
  const std::string fromArchive = render(archive);
  EXPECT_EQ(linesOf(fromArchive).size(), 100u);
  // Archive and folder output must match byte for byte.
  EXPECT_EQ(fromArchive, render(kDemo));
}

}  // namespace
