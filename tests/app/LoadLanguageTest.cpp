/*
 * Checks that LoadLanguage reads a file from the program's lang folder into the table used by
 * Translate, MessageText and TranslateLines, and records the name as the user's Lang setting. Each
 * test gets a fresh temporary folder holding the program, temp and documents paths, which also
 * serves as the user's config home. The path table is emptied again afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LanguageFileBytes.h"
#include "app/LoadLanguage.h"
#include "app/Settings.h"
#include "app/Vars.h"
#include "common/Language.h"
#include "common/MessageText.h"
#include "support/TestFiles.h"

namespace {

class LoadLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Language files are read from program/lang. XDG_CONFIG_HOME is set next so that the settings
    // Settings::ForUser reads and writes stay inside this folder.
    std::filesystem::create_directories(folder / "program" / "lang");
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    SetVars(BuildPathTable({folder / "program", folder / "temp", folder / "documents", 1}));
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    SetVars({});
  }

  void writeLanguage(const std::string& name, std::string_view text) {
    writeBytes(folder / "program" / "lang" / name, utf8File(text));
  }
  // The default shows only when a settings file exists without a Lang value; with no file at all
  // the read gives an empty string.
  static std::string storedLanguage() { return Settings::ForUser().ReadSettingString("Lang", "(none)"); }

  TempDir folder;
};

TEST_F(LoadLanguageTest, ALoadedFileReplacesTheTableAndIsStored) {
  writeLanguage("polski", "Open|Otwórz\nSave|Zapisz\n");
  writeLanguage("deutsch", "Open|Öffnen\n");
  LoadLanguage("polski");
  EXPECT_EQ(CurrentLanguage(), "polski");
  EXPECT_EQ(Translate("Save"), "Zapisz");
  EXPECT_EQ(storedLanguage(), "polski");

  LoadLanguage("deutsch");
  EXPECT_EQ(CurrentLanguage(), "deutsch");
  EXPECT_EQ(Translate("Open"), "Öffnen");
  // The second load replaces the table instead of merging into it, so Save, which deutsch lacks,
  // falls back to its source text.
  EXPECT_EQ(Translate("Save"), "Save");
  EXPECT_EQ(storedLanguage(), "deutsch");
}

TEST_F(LoadLanguageTest, AMissingFileChangesOnlyTheCurrentName) {
  writeLanguage("polski", "Open|Otwórz\n");
  writeLanguage("deleted", "Open|Gone\n");
  // Writing and then removing the file leaves a name that is known not to exist.
  std::filesystem::remove(folder / "program" / "lang" / "deleted");
  LoadLanguage("polski");
  // The empty name, as read when the settings file is missing, names the folder itself.
  for (const std::string name : {"deleted", ""}) {
    LoadLanguage(name);
    EXPECT_EQ(CurrentLanguage(), name);
    // Neither the table nor the stored setting changes, so translations still come from polski.
    EXPECT_EQ(Translate("Open"), "Otwórz") << name;
    EXPECT_EQ(storedLanguage(), "polski") << name;
  }
}

// A file entry holds one line, so a message of several lines is translated line by line.
TEST_F(LoadLanguageTest, MessagesAreTranslatedLineByLineAndOnlyWhereMarked) {
  writeLanguage("polski", "Save error.|B\u0142\u0105d zapisu.\nError nr |B\u0142\u0105d nr \n2|two\nstray line\n");
  LoadLanguage("polski");
  const UserMessage message{MessageKind::Error, {{"Save error.\nError nr ", true}, {"2", false}}, ButtonOk};
  // Each line of the marked piece is looked up on its own; the unmarked 2 stays as it is even
  // though the file has a 2|two entry.
  EXPECT_EQ(MessageText(message), "B\u0142\u0105d zapisu.\nB\u0142\u0105d nr 2");
  // The blank line stays blank even though stray line, which has no bar, gives the empty key a
  // translation.
  EXPECT_EQ(TranslateLines("Save error.\n\nUnknown"), "B\u0142\u0105d zapisu.\n\nUnknown");
}

}  // namespace
