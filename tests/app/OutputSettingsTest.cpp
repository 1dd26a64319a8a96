/*
 * Tests how output targets are kept in the settings file. A list written by WriteOutputs comes
 * back through ReadOutputs in order, with each target's enabled flag. Unreadable entries are
 * dropped, and a failed write gives an error status. The sACN component id is created once and
 * then kept. Each test has its own settings file under a fresh temporary folder.
 */
#include <gtest/gtest.h>

#include "AppFiles.h"
#include "app/OutputSettings.h"
#include "support/TestFiles.h"

namespace {

class OutputSettingsTest : public testing::Test {
 protected:
  TempDir dir;
  Settings settings{dir / "KORVANE" / "LUMETRA.ini"};
};

std::vector<std::string> texts(const std::vector<OutputTarget>& outputs) {
  std::vector<std::string> result;
  // Renders each target as OutputTargetText gives it and appends " off" to disabled ones, so order
  // and on/off state are compared in one go.
  for (const OutputTarget& output : outputs)
    result.push_back(OutputTargetText(output) + (output.enabled ? "" : " off"));
  return result;
}

TEST_F(OutputSettingsTest, OutputsComeBackAsWrittenWithTheirOnOffState) {
  EXPECT_TRUE(ReadOutputs(settings).empty());
  auto sacn = *ParseOutputTarget("sacn@1,-");
  sacn.enabled = false;
  ASSERT_TRUE(WriteOutputs(settings, {*ParseOutputTarget("artnet:10.0.0.5@3,4"), sacn, *ParseOutputTarget("ola")}));
  // Short forms come back filled in: ola is read back as ola@1,2.
  EXPECT_EQ(texts(ReadOutputs(settings)), (std::vector<std::string>{"artnet:10.0.0.5@3,4", "sacn@1,- off", "ola@1,2"}));
  ASSERT_TRUE(WriteOutputs(settings, {*ParseOutputTarget("ola")}));
  // A shorter list replaces the earlier one entirely.
  EXPECT_EQ(texts(ReadOutputs(settings)), std::vector<std::string>{"ola@1,2"});
}

// The window shows the message and keeps its list.
TEST_F(OutputSettingsTest, ASettingsFileThatCannotBeWrittenIsReported) {
  // A folder at the file's own path makes the write fail.
  std::filesystem::create_directories(dir / "KORVANE" / "LUMETRA.ini");
  const Status written = WriteOutputs(settings, {*ParseOutputTarget("ola")});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().sourceText(), "Cannot write the settings file.");
}

// A hand-edited file loses only what does not read.
TEST_F(OutputSettingsTest, EntriesThatDoNotReadAreLeftOut) {
  std::filesystem::create_directories(dir / "KORVANE");
  writeText(settings.File(),
            "[LUMETRA]\nOutputCount=4\nOutput1=artnet:10.0.0.300\nOutput2=sacn:10.0.0.7@9,10\nOutput2Enabled=x\n"
            "Output3=\n");
  // Output1 does not parse, Output3 is empty and Output4 is absent despite OutputCount=4. Output2
  // survives, and with an Enabled value of x it stays enabled.
  EXPECT_EQ(texts(ReadOutputs(settings)), std::vector<std::string>{"sacn:10.0.0.7@9,10"});
}

// The id is made once and kept; one that does not read is replaced.
TEST_F(OutputSettingsTest, TheSacnComponentIdIsKeptAcrossRuns) {
  const SacnCid first = UserSacnCid(settings);
  EXPECT_EQ(UserSacnCid(settings), first);
  EXPECT_EQ(settings.ReadSettingString("SacnCid", ""), SacnCidText(first));
  settings.WriteSettingString("SacnCid", "not-a-uuid");
  const SacnCid second = UserSacnCid(settings);
  // An id that does not parse is replaced by a fresh one, which is then kept.
  EXPECT_NE(second, first);
  EXPECT_EQ(UserSacnCid(settings), second);
}

// Settings without sACN are not written to, so a first start stays a first start.
TEST_F(OutputSettingsTest, OnlyAnSacnOutputMakesTheComponentId) {
  EnvironmentFor(settings, {*ParseOutputTarget("artnet:10.0.0.5")});
  EXPECT_FALSE(std::filesystem::exists(settings.File()));
  auto off = *ParseOutputTarget("sacn");
  off.enabled = false;
  EnvironmentFor(settings, {off});
  // A disabled sACN output counts as none, so the file is still not created.
  EXPECT_FALSE(std::filesystem::exists(settings.File()));
  const OutputEnvironment environment = EnvironmentFor(settings, {*ParseOutputTarget("sacn")});
  EXPECT_EQ(SacnCidText(environment.cid), settings.ReadSettingString("SacnCid", ""));
}

}  // namespace
