/*
 * Tests ReadProjectConfig and WriteProjectConfig, which turn a project's configuration file into
 * page captions, an icon size and zone names, and back again. The read helper writes the file,
 * optionally sets iconsize in a separate settings file, and passes a fallback caption for a
 * project without pages. The tests then trace which source each field comes from.
 */
#include "app/ProjectConfig.h"

#include <gtest/gtest.h>

#include "AppFiles.h"
#include "support/TestFiles.h"

namespace {

ZoneNames numberedZones() {
  ZoneNames zones;
  // Zone i is named by its 1-based number, which is the default when the file names none.
  for (std::size_t i = 0; i < kZones; ++i) zones[i] = std::to_string(i + 1);
  return zones;
}

class ProjectConfigTest : public testing::Test {
 protected:
  ProjectConfig read(std::string_view text, int registryIconSize) {
    writeText(file, text);
    // A negative size leaves the settings file alone, so integer reads from it give 0.
    if (registryIconSize >= 0) {
      EXPECT_TRUE(settings.WriteSettingInt("iconsize", registryIconSize));
    }
    return ReadProjectConfig(file, settings, "Strona 1");
  }

  TempDir dir;
  std::filesystem::path file = dir / "qv7.cnf";
  Settings settings{dir / "LUMETRA.ini"};
};

TEST_F(ProjectConfigTest, TheIconSizeComesFromTheFileThenTheSettingsThenIsBig) {
  struct Case {
    const char* fileSize;
    int registry;  // -1: no settings file
    int expected;
  };
  // File values 3 and 2 are used. File values 0, 9 and x are not, so the settings value is taken
  // instead, and a settings value of 0 or a missing settings file gives 1.
  for (const Case& c : {Case{"0", 2, 2}, Case{"3", 1, 3}, Case{"9", 0, 1}, Case{"x", -1, 1}, Case{"2", -1, 2}}) {
    // Each case starts without a settings file, so only the cases that write one see a settings
    // value.
    std::filesystem::remove(settings.File());
    const auto config = read(std::string("[MAIN PAGE CONTORL]\nPages=1\nIconsSize=") + c.fileSize + "\n", c.registry);
    EXPECT_EQ(config.iconSize, c.expected) << c.fileSize << " " << c.registry;
  }
}

TEST_F(ProjectConfigTest, PagesAndZonesFollowTheFileWithTheirDefaults) {
  const auto config = read(
      "[MAIN PAGE CONTORL]\nPages=3\nTabSheet0=Stage\nTabSheet1=Bar\n"
      "[MAIN ZONE CONTORL]\nZone1=Front\nZone16=Back\n",
      -1);
  // Three pages but only two TabSheet entries, so the third caption is empty.
  EXPECT_EQ(config.pageCaptions, (std::vector<std::string>{"Stage", "Bar", ""}));
  EXPECT_EQ(config.zoneNames[0], "Front");
  // Zones absent from the file keep their numbers; ZoneN fills index N-1.
  EXPECT_EQ(config.zoneNames[4], "5");
  EXPECT_EQ(config.zoneNames[15], "Back");
}

TEST_F(ProjectConfigTest, ANegativeOrHugePageCountStaysWithinReason) {
  // A negative count gives the single fallback page, and TabSheet0 is ignored.
  EXPECT_EQ(read("[MAIN PAGE CONTORL]\nPages=-3\nTabSheet0=Stage\n", -1).pageCaptions,
            std::vector<std::string>{"Strona 1"});
  // The page count is capped at 100 captions.
  EXPECT_EQ(read("[MAIN PAGE CONTORL]\nPages=2147483647\n", -1).pageCaptions.size(), 100U);
}

TEST_F(ProjectConfigTest, NoPagesGiveOnePageNumberedZonesAndTheSettingsIconSize) {
  for (const char* text : {"", "[MAIN PAGE CONTORL]\nPages=0\nIconsSize=3\n", "\x01\x02garbage"}) {
    const auto config = read(text, 2);
    // With no usable pages, the file's IconsSize=3 is ignored as well and the settings value 2 is
    // used.
    EXPECT_EQ(config, (ProjectConfig{{"Strona 1"}, 2, numberedZones()})) << text;
  }
  std::filesystem::remove(file);
  std::filesystem::remove(settings.File());
  // With neither the file nor the settings, the icon size is 1 and the given caption names the
  // page.
  EXPECT_EQ(ReadProjectConfig(file, settings, "Page 1"), (ProjectConfig{{"Page 1"}, 1, numberedZones()}));
}

TEST_F(ProjectConfigTest, ALegacyEncodedFileIsReadButItsIconSizeIgnored) {
  const auto config = read("[MAIN PAGE CONTORL]\nPages=2\nIconsSize=3\nTabSheet0=Sc\xE9na\n[MAIN ZONE CONTORL]\nZone2=\xB9\n", 2);
  EXPECT_EQ(config.pageCaptions, (std::vector<std::string>{"Sc\xC3\xA9na", ""}));
  EXPECT_EQ(config.zoneNames[1], "\xC4\x85");
  // The legacy bytes are converted to UTF-8, but the icon size comes from the settings despite
  // IconsSize=3.
  EXPECT_EQ(config.iconSize, 2);
}

TEST_F(ProjectConfigTest, WritingReplacesThePageSectionAndKeepsOthers) {
  writeText(file, "[MAIN PAGE CONTORL]\nPages=4\nTabSheet3=Old\n[EXTRA]\nkeep=1\n");
  ProjectConfig config{{"Sc\xC3\xA9na", "Bar"}, 2, numberedZones()};
  config.zoneNames[4] = "DJ";
  ASSERT_TRUE(WriteProjectConfig(file, config));
  const std::string text = readText(file);
  // Writing two pages leaves no trace of TabSheet3 from the four pages before, while the unrelated
  // section survives.
  EXPECT_EQ(text.find("TabSheet3"), std::string::npos);
  EXPECT_NE(text.find("[EXTRA]\nkeep=1"), std::string::npos);
  EXPECT_EQ(ReadProjectConfig(file, settings, "Page 1"), config);
}

}  // namespace
