/*
 * Tests ProjectFiles, which packs the model's working project folder into a .qv archive with the
 * 7z program and unpacks an archive back into it. It also keeps a recent-files list in the
 * settings, offers a restore from a backup archive at first activation, and writes that backup on
 * autosave. Each test starts from a program folder with the default library and generators, and a
 * project folder already loaded into the model. A test can put a shell script of its own in place
 * of 7z to make the archiver fail. Operations return a list of UserMessages, which is empty on
 * success.
 */
#include "app/ProjectFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <map>

#include "AppFiles.h"
#include "app/RunCommand.h"
#include "app/Vars.h"
#include "common/FileBytes.h"
#include "support/Eventually.h"
#include "support/PlaybackSamples.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

using Snapshot = std::map<std::string, Bytes>;

// Maps each file name directly inside the folder to its bytes, with an unreadable entry as empty
// bytes. Subfolders are not entered.
Snapshot snapshot(const fs::path& folder) {
  Snapshot files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = readFileBytes(entry.path()).value_or(Bytes{});
  return files;
}

std::string textOf(const UserMessage& message) { return message.sourceText(); }

// A program folder with the default library and generators, and a temporary folder whose name
// needs quoting, around one model.
class ProjectFilesTest : public testing::Test {
 protected:
  // The library and generators are written before the path table is built and the project folder
  // prepared. The club and sequences then go to the paths that table names, and the reload must
  // report nothing.
  ProjectFilesTest() {
    fs::create_directories(app);
    fs::create_directories(temp);
    fs::create_directories(documents);
    LuLibrary library = sampleLibrary();
    EXPECT_TRUE(library.save(app / "library.qv7"));
    EXPECT_TRUE(LuGenList().SaveGenerators(app / "generators.qv7"));
    SetVars(BuildPathTable({app, temp, documents, 1}));
    EXPECT_TRUE(model.PrepareProjectFolder());
    EXPECT_TRUE(sampleClub(library).save(GetVar("club_file_name")));
    EXPECT_TRUE(sampleStore().SaveSequences(GetVar("seq_file_name")));
    EXPECT_TRUE(model.ReloadProject().empty());
  }

  // The archiver is a script of the test's own, first on the search path.
  void fakeArchiver(const std::string& script) {
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    writeText(bin / "7z", "#!/bin/sh\n" + script + "\n");
    // The script must be executable to be run from the search path.
    fs::permissions(bin / "7z", fs::perms::owner_all);
    // Prepending bin makes this 7z the one found before any installed one.
    setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
  }

  // PATH is put back after each test so a fake archiver does not reach later tests.
  ~ProjectFilesTest() override { setenv("PATH", savedPath.c_str(), 1); }

  fs::path project() const { return GetVar("project_path"); }

  TempDir dir;
  // Read during construction, before any test changes PATH.
  const std::string savedPath = std::getenv("PATH");
  fs::path app = dir / "app";
  // Quotes and a space in the temp folder's name check that paths reach the archiver intact.
  fs::path temp = dir / "my \"temp\" folder";
  fs::path documents = dir / "docs";
  // Members initialize in declaration order, so the model exists before files is built around it.
  ProjectModel model{Settings(dir / "LUMETRA.ini")};
  ProjectFiles files{model};
};

TEST_F(ProjectFilesTest, AnArchiveComesBackFileForFile) {
  // An apostrophe and a space in the archive name must survive the round trip too.
  const fs::path archive = documents / "Club night's show.qv";
  ASSERT_TRUE(files.SaveAs(archive).empty());
  EXPECT_EQ(files.ProjectFileName(), archive.string());
  const Snapshot saved = snapshot(project());
  // The saved project folder holds eight files.
  EXPECT_EQ(saved.size(), 8U);

  ASSERT_TRUE(files.New().empty());
  EXPECT_TRUE(files.ProjectFileName().empty());
  EXPECT_TRUE(model.club.fixtures.empty());
  ASSERT_TRUE(files.Open(archive).empty());
  // Reopening restores every file byte for byte.
  EXPECT_EQ(snapshot(project()), saved);
  EXPECT_EQ(model.club.fixtures.size(), sampleClub(sampleLibrary()).fixtures.size());
  // Open adds the archive to the recent list; the SaveAs before it did not.
  EXPECT_EQ(files.Recent(), std::vector<std::string>{archive.string()});
}

TEST_F(ProjectFilesTest, AFailingOrDyingArchiverLeavesThePreviousArchive) {
  const fs::path archive = documents / "show.qv";
  ASSERT_TRUE(files.SaveAs(archive).empty());
  const auto before = readFileBytes(archive);
  struct Case {
    const char* script;
    const char* message;
  };
  // Each script writes to its second argument before failing. An exit code of 2 is reported as
  // Error nr 2, and a process killed by a signal as Error nr 0.
  for (const Case& c : {Case{"echo broken > \"$2\"; exit 2", "Save error.\nError nr 2"},
                        Case{"echo half > \"$2\"; kill -9 $$", "Save error.\nError nr 0"}}) {
    fakeArchiver(c.script);
    const auto messages = files.Save();
    ASSERT_EQ(messages.size(), 1U) << c.script;
    EXPECT_EQ(textOf(messages[0]), c.message);
    EXPECT_EQ(readFileBytes(archive), before) << c.script;
    EXPECT_EQ(fs::directory_iterator(documents)->path(), archive) << "no leftovers";
  }
}

TEST_F(ProjectFilesTest, AnUnwritableDestinationIsReportedAndTheProjectStaysUnnamed) {
  writeText(documents / "file", "not a folder");
  const auto messages = files.SaveAs(documents / "file" / "show.qv");
  ASSERT_EQ(messages.size(), 1U);
  // A path under a regular file fails with Error nr 2, and the project gets no name.
  EXPECT_EQ(textOf(messages[0]), "Save error.\nError nr 2");
  EXPECT_TRUE(files.ProjectFileName().empty());
}

TEST_F(ProjectFilesTest, WithoutTheArchiverSaveAndOpenReportCodeZero) {
  // With no 7z on the search path the archiver cannot start, which both save and open report as
  // number 0.
  setenv("PATH", (dir / "nowhere").c_str(), 1);
  const auto saved = files.SaveAs(documents / "show.qv");
  ASSERT_EQ(saved.size(), 1U);
  EXPECT_EQ(textOf(saved[0]), "Save error.\nError nr 0");
  EXPECT_TRUE(files.ProjectFileName().empty());
  const auto opened = files.Open(documents / "show.qv");
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_EQ(textOf(opened[0]), "Open error.\nError nr 0");
}

TEST_F(ProjectFilesTest, ADamagedArchiveIsNotOpenedAndTheWorkingFolderStays) {
  writeText(documents / "bad.qv", "not an archive");
  const Snapshot before = snapshot(project());
  for (const fs::path& archive : {documents / "bad.qv", documents / "missing.qv"}) {
    const auto messages = files.Open(archive);
    ASSERT_EQ(messages.size(), 1U);
    // A file that is not an archive and a missing file both give Error nr 2.
    EXPECT_EQ(textOf(messages[0]), "Open error.\nError nr 2");
  }
  // The failed opens leave the working folder, the loaded club and the recent list as they were.
  EXPECT_EQ(snapshot(project()), before);
  EXPECT_EQ(model.club.fixtures.size(), sampleClub(sampleLibrary()).fixtures.size());
  EXPECT_TRUE(files.Recent().empty());
}

TEST_F(ProjectFilesTest, TheRecentListKeepsFiveOnceEachNewestLast) {
  std::vector<std::string> archives;
  for (int i = 1; i <= 6; ++i) {
    archives.push_back((documents / ("show" + std::to_string(i) + ".qv")).string());
    ASSERT_TRUE(files.SaveAs(archives.back()).empty());
  }
  EXPECT_TRUE(files.Recent().empty()) << "saving does not touch the list";
  for (const auto& archive : {archives[0], archives[1], archives[0]}) ASSERT_TRUE(files.OpenFile(archive).empty());
  // Reopening archives[0] moves it to the end instead of listing it twice.
  EXPECT_EQ(files.Recent(), (std::vector<std::string>{archives[1], archives[0]}));
  for (int i = 2; i < 6; ++i) ASSERT_TRUE(files.OpenFile(archives[i]).empty());
  // After opens of 1, 0, 2, 3, 4 and 5 there are six distinct entries, so the oldest, archives[1],
  // is dropped to keep five.
  EXPECT_EQ(files.Recent(), (std::vector<std::string>{archives[0], archives[2], archives[3], archives[4], archives[5]}));

  // A fresh ProjectFiles over the same model reads the list back at first activation; its question
  // handler answers No if a restore is offered.
  ProjectFiles again(model);
  again.FirstActivation({}, [](const UserMessage&) { return MessageResult::No; });
  EXPECT_EQ(again.Recent(), files.Recent());
  ASSERT_TRUE(again.OpenRecent(0).empty());
  // Opening from the list moves that entry to the end.
  EXPECT_EQ(again.Recent().back(), archives[0]);
}

TEST_F(ProjectFilesTest, ABackupOffersARestoreThatWinsOverTheCommandLine) {
  const fs::path named = documents / "named.qv";
  ASSERT_TRUE(files.SaveAs(named).empty());
  ASSERT_TRUE(files.New().empty());
  int exitCode = -1;
  // The real 7z makes a backup archive that contains the named archive file.
  ASSERT_TRUE(RunCommand({"7z", "a", ProjectFiles::BackupArchive().string(), named.string()}, true, exitCode));
  ASSERT_EQ(exitCode, 0);

  ProjectFiles no(model);
  std::vector<UserMessage> asked;
  no.FirstActivation({named.string()}, [&](const UserMessage& question) {
    asked.push_back(question);
    return MessageResult::No;
  });
  ASSERT_EQ(asked.size(), 1U);
  // The backup makes FirstActivation ask once whether to restore.
  EXPECT_EQ(textOf(asked[0]), "Abnormal program termination detected, do you want to restore previous settings?");
  // Refusing the restore opens the archive given on the command line.
  EXPECT_EQ(no.ProjectFileName(), named.string());

  ProjectFiles yes(model);
  yes.FirstActivation({named.string()}, [](const UserMessage&) { return MessageResult::Yes; });
  // Accepting extracts the backup into the project folder and leaves the project unnamed, ignoring
  // the command line; the backup itself is kept.
  EXPECT_TRUE(yes.ProjectFileName().empty());
  EXPECT_TRUE(fs::exists(project() / "named.qv")) << "the backup's content was extracted";
  EXPECT_TRUE(fs::exists(ProjectFiles::BackupArchive()));
}

TEST_F(ProjectFilesTest, AutosaveWritesTheBackupInTheBackground) {
  // With no autosave setting the interval is empty; a setting of 2 means two minutes.
  EXPECT_FALSE(files.AutosaveInterval());
  ASSERT_TRUE(model.settings.WriteSettingInt("autosave", 2));
  EXPECT_EQ(files.AutosaveInterval(), std::chrono::minutes(2));
  // Autosave returns at once with no messages and writes the backup in the background, so the
  // check below retries extraction for up to 20 seconds.
  EXPECT_TRUE(files.Autosave().empty());
  const fs::path check = dir / "check";
  const auto extracted = [&] {
    int exitCode = -1;
    return RunCommand({"7z", "-y", "e", ProjectFiles::BackupArchive().string(), "-o" + check.string()}, true,
                      exitCode) &&
           exitCode == 0;
  };
  EXPECT_TRUE(eventually(extracted, std::chrono::seconds(20)));
  // The backup holds exactly the project folder's files.
  EXPECT_EQ(snapshot(check), snapshot(project()));
  EXPECT_EQ(files.ProjectFileName(), "");
}

TEST_F(ProjectFilesTest, ImportTakesThePresentFilesAndLeavesTheProjectUnnamed) {
  ASSERT_TRUE(files.SaveAs(documents / "show.qv").empty());
  const fs::path loose = dir / "loose";
  fs::create_directories(loose);
  LuLibrary other;
  other.add(dimmerPack("Pack 6", 6));
  ASSERT_TRUE(other.save(loose / "library.qv7"));
  writeText(loose / "qv7.cnf", "[MAIN PAGE CONTORL]\nPages=2\nTabSheet0=A\nTabSheet1=B\n");
  // Import takes the library and the qv7.cnf found in the same folder as the chosen file.
  ASSERT_TRUE(files.Import(loose / "library.qv7").empty());
  EXPECT_TRUE(files.ProjectFileName().empty());
  ASSERT_EQ(model.library.devices.size(), 1U);
  EXPECT_EQ(model.config.pageCaptions, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(model.club.fixtures.empty()) << "the old club is not carried over";
}

TEST_F(ProjectFilesTest, AMissingDefaultLibraryIsReported) {
  fs::remove(app / "library.qv7");
  const auto messages = files.New();
  ASSERT_EQ(messages.size(), 1U);
  // The message only has to contain the not-found text.
  EXPECT_NE(textOf(messages[0]).find("The specified file was not found."), std::string::npos);
}

}  // namespace
