/*
 * Tests ProjectModel, which loads a project's library, generators, club, sequences and config into
 * one object and into the shared DMX space, and saves them back. ReloadProject returns the
 * problems it met as messages and still loads the files that did read, while resetting the live
 * state in the space. Each test gets a program folder with the sample library and generators, and
 * a prepared project folder holding the sample club and two sequences.
 */
#include "app/ProjectModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "AppFiles.h"
#include "app/Vars.h"
#include "playback/engine/IntensityMap.h"
#include "support/PlaybackSamples.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

class ProjectModelTest : public testing::Test {
 protected:
  ProjectModelTest() {
    std::filesystem::create_directories(dir / "app");
    EXPECT_TRUE(sampleLibrary().save(dir / "app" / "library.qv7"));
    EXPECT_TRUE(LuGenList().SaveGenerators(dir / "app" / "generators.qv7"));
    // The temporary folder is used as both the temp and the documents folder.
    SetVars(BuildPathTable({dir / "app", dir.path(), dir.path(), 3}));
    EXPECT_TRUE(model.PrepareProjectFolder());
    EXPECT_TRUE(sampleClub(sampleLibrary()).save(GetVar("club_file_name")));
    EXPECT_TRUE(sampleStore().SaveSequences(GetVar("seq_file_name")));
  }

  TempDir dir;
  ProjectModel model{Settings(dir / "LUMETRA.ini")};
};

TEST_F(ProjectModelTest, ALoadReleasesManualChannelsAndLocksButALockedZoneKeepsPlaying) {
  const auto playing = std::make_shared<LuSequence>(fadingPack());
  {
    // The guard from lock goes out of scope at the end of this block, so ReloadProject is not
    // called while it is still held.
    auto state = model.space.lock();
    state->SetManual(7, 99);
    state->liveCue.PutSequence(2, playing, 0);
    state->liveCue.PutSequence(3, playing, 0);
    state->zoneLocks[2] = true;
  }
  EXPECT_TRUE(model.ReloadProject().empty());
  auto state = model.space.lock();
  EXPECT_FALSE(state->IsHeld(7));
  // Zone 2 was locked, so its engine keeps the same sequence; zone 3 was not, so its sequence is
  // replaced.
  EXPECT_EQ(state->liveCue.engines[2].sequence, playing);
  EXPECT_NE(state->liveCue.engines[3].sequence, playing);
  // After the load no zone is locked.
  EXPECT_EQ(state->zoneLocks, ZoneLocks{});
}

TEST_F(ProjectModelTest, ALoadFillsTheModelAndTheIntensityChannels) {
  std::vector<std::string> calls;
  model.hooks = {[&] { calls.push_back("clear"); }, [&] { calls.push_back("close"); },
                 [&] { calls.push_back("icons"); }, [](std::string_view text) { return "<" + std::string(text) + ">"; }};
  EXPECT_TRUE(model.ReloadProject().empty());
  // The three hooks run once each, in this order.
  EXPECT_EQ(calls, (std::vector<std::string>{"clear", "close", "icons"}));
  EXPECT_EQ(model.config.pageCaptions, std::vector<std::string>{"<Page 1>"});
  EXPECT_EQ(model.club.fixtures.size(), sampleClub(sampleLibrary()).fixtures.size());
  EXPECT_EQ(model.store.sequences.size(), 2U);
  EXPECT_FALSE(model.club.blackout.empty());
  const IntensityMap expected = intensityChannelMap(model.club);
  // The space's intensity channels are rebuilt from the loaded club.
  EXPECT_EQ(model.space.lock()->intensity.channels, expected.channels);
}

TEST_F(ProjectModelTest, ARejectedFileIsReportedAndTheRestStillLoads) {
  writeText(GetVar("gen_file_name"), "not generators at all");
  const auto messages = model.ReloadProject();
  ASSERT_EQ(messages.size(), 1U);
  // The message names the rejected file, and the sequences still load.
  EXPECT_NE(messages[0].sourceText().find("generators.qv7"), std::string::npos);
  EXPECT_EQ(model.store.sequences.size(), 2U);
}

// Another project's sequences must not pass for this one's: a save would write them into it.
TEST_F(ProjectModelTest, ARejectedSequencesFileLoadsAsNoSequences) {
  ASSERT_TRUE(model.ReloadProject().empty());
  ASSERT_EQ(model.store.sequences.size(), 2U);
  GoldenBytes sequences;
  sequences.tag("qv7 seq").i32(1).i32(1).i32(1).i32(2).i32(1).i32(1);  // one sequence of one scene
  sequences.i32(2).i32(0).i32(20).i32(1).i32(0).i32(9).raw(Bytes(30));  // whose generator's version is 9
  writeBytes(GetVar("seq_file_name"), sequences.bytes());
  const auto messages = model.ReloadProject();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].sourceText().find("sequences.qv7"), std::string::npos);
  // The rejected file leaves no sequences at all rather than part of them.
  EXPECT_TRUE(model.store.sequences.empty());
}

TEST_F(ProjectModelTest, SavedFilesLoadBackTheSameProject) {
  ASSERT_TRUE(model.ReloadProject().empty());
  model.config.zoneNames[0] = "Bar";
  ASSERT_TRUE(model.SaveProjectFiles().empty());
  ProjectModel again{Settings(dir / "LUMETRA.ini")};
  ASSERT_TRUE(again.ReloadProject().empty());
  EXPECT_EQ(again.config, model.config);
  EXPECT_EQ(again.store.sequences.size(), model.store.sequences.size());
  EXPECT_EQ(again.club.fixtures.size(), model.club.fixtures.size());
}

// The club editor's changes are already in the model; a file that cannot be written is reported
// and the others are still saved.
TEST_F(ProjectModelTest, AfterTheClubEditorTheClubIsSortedAndAFailedSaveIsReported) {
  ASSERT_TRUE(model.ReloadProject().empty());
  std::ranges::reverse(model.club.fixtures);
  model.store.AddSequence(fadingPack());
  std::filesystem::remove(GetVar("club_file_name"));
  std::filesystem::create_directory(GetVar("club_file_name"));

  // Only the club file fails, so one message comes back, and its second piece is that file's path.
  const std::vector<UserMessage> messages = model.AfterClubEdit();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].pieces.at(1).text, GetVar("club_file_name"));
  // The reversed fixtures are back in order of start.
  EXPECT_TRUE(std::ranges::is_sorted(model.club.fixtures, {}, [](const auto& fixture) { return fixture->start; }));
  LuClub sorted = sampleClub(sampleLibrary());
  sorted.sortByStart();
  sorted.rebuildBlackout();
  // The blackout equals one rebuilt from the sample club after sorting.
  EXPECT_EQ(model.club.blackout, sorted.blackout);
  LuSeque saved;
  saved.LoadSequences(GetVar("seq_file_name"));
  // The sequences file was still written, now including the added sequence.
  EXPECT_EQ(saved.sequences.size(), model.store.sequences.size());
}

}  // namespace
