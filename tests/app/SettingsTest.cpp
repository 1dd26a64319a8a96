/*
 * Tests Settings, which reads and writes named string and integer values in one ini file and
 * creates the file and its folder on the first write.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include "AppFiles.h"
#include "support/TestFiles.h"

namespace {

class SettingsTest : public testing::Test {
 protected:
  TempDir dir;
  Settings settings{dir / "KORVANE" / "LUMETRA.ini"};
};

TEST_F(SettingsTest, WithoutTheFileStringsAreEmptyAndNumbersZeroWhateverTheDefault) {
  // Without a file the default is ignored: strings read empty and integers read zero.
  EXPECT_EQ(settings.ReadSettingString("Lang", "english"), "");
  EXPECT_EQ(settings.ReadSettingInt("autosave", 7), 0);
}

TEST_F(SettingsTest, WithTheFileMissingEmptyOrNonNumericValuesGiveTheDefault) {
  std::filesystem::create_directories(dir / "KORVANE");
  writeText(settings.File(), "[LUMETRA]\nLang=\nautosave=five\niconsize=2\nRecent0=/a b/x.qv\n");
  // Once the file exists, an empty value gives the default.
  EXPECT_EQ(settings.ReadSettingString("Lang", "english"), "english");
  EXPECT_EQ(settings.ReadSettingString("Recent1", ""), "");
  // Key lookup ignores case.
  EXPECT_EQ(settings.ReadSettingString("recent0", ""), "/a b/x.qv");
  EXPECT_EQ(settings.ReadSettingInt("autosave", 0), 0);
  // The value five is not a number, so the default is returned.
  EXPECT_EQ(settings.ReadSettingInt("autosave", 4), 4);
  EXPECT_EQ(settings.ReadSettingInt("iconsize", 0), 2);
  EXPECT_EQ(settings.ReadSettingInt("missing", 9), 9);
}

TEST_F(SettingsTest, WritesCreateTheFileAndKeepTheOtherValues) {
  // The KORVANE folder does not exist yet, so this first write creates it along with the file.
  ASSERT_TRUE(settings.WriteSettingInt("autosave", 5));
  ASSERT_TRUE(settings.WriteSettingString("Lang", "polski"));
  ASSERT_TRUE(settings.WriteSettingInt("autosave", 10));
  EXPECT_EQ(settings.ReadSettingInt("autosave", 0), 10);
  EXPECT_EQ(settings.ReadSettingString("Lang", ""), "polski");
}

TEST_F(SettingsTest, ALegacyEncodedFileKeepsItsValuesThroughAWrite) {
  std::filesystem::create_directories(dir / "KORVANE");
  writeText(settings.File(), "[LUMETRA]\nRecent0=/home/sc\xE9na.qv\n");
  ASSERT_TRUE(settings.WriteSettingInt("autosave", 1));
  // The legacy value still reads as UTF-8 after a write to another key.
  EXPECT_EQ(settings.ReadSettingString("Recent0", ""), "/home/sc\xC3\xA9na.qv");
}

}  // namespace
