/*
 * Checks parseQxf and readQxfFile, which turn a QXF fixture definition into names, channels with
 * their capabilities, and modes with heads, or refuse it with a one-line reason. The sample texts
 * come from QxfSamples, and each refusal case is a good sample edited with replaced(). File reads
 * are tested for a missing file and for one far past the 4 MiB limit, which must be refused before
 * its contents are read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "library/QxfDefinition.h"
#include "support/QxfSamples.h"
#include "support/TestFiles.h"

namespace {

// Only the first occurrence of from is replaced. If from is absent, find returns npos and
// std::string::replace throws std::out_of_range, so every edit must match the sample text exactly.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST(QxfDefinitionTest, ReadsNamesChannelsModesAndHeads) {
  const auto definition = parseQxf(kQxfLedBar);
  ASSERT_TRUE(definition) << definition.error().sourceText();
  EXPECT_EQ(definition->manufacturer, "Testlight");
  EXPECT_EQ(definition->model, "Bar 4 RGB");
  EXPECT_EQ(definition->channels.size(), 14u);
  ASSERT_EQ(definition->modes.size(), 2u);
  const QxfMode& mode = definition->modes[1];
  EXPECT_EQ(mode.name, "14 channel");
  EXPECT_EQ(mode.channelCount(), 14u);
  ASSERT_EQ(mode.heads.size(), 4u);
  // Head lists hold the file's zero-based channel numbers. The fourth head of the 14-channel mode
  // is at 11-13, which the importer reports as channels 12-14.
  EXPECT_EQ(mode.heads[3], (std::vector<std::uint32_t>{11, 12, 13}));
  const QxfChannel* red = definition->channelNamed("Red 2");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->group, "Intensity");
  EXPECT_EQ(red->colour, "Red");
  EXPECT_FALSE(red->fineByte);
}

TEST(QxfDefinitionTest, OverlappingRangesKeepTheFirst) {
  const auto definition = parseQxf(kQxfMovingHead);
  ASSERT_TRUE(definition);
  const QxfChannel& wheel = *definition->channelNamed("Colour wheel");
  // The wheel's ranges overlap in the file. Only seven capabilities survive, because the first of
  // any overlapping pair is kept.
  ASSERT_EQ(wheel.capabilities.size(), 7u);
  EXPECT_EQ(wheel.capabilities[0].name, "White");
  EXPECT_EQ(wheel.capabilities[1].name, "Red");
  EXPECT_EQ(wheel.capabilities[4].colour2, (RgbColour{0, 255, 0}));
}

// Each is refused with one line saying why, quickly, whatever part of the file is wrong.
TEST(QxfDefinitionTest, BadDefinitionsAreRefusedWithTheirReason) {
  // Every edit below is made on this one-channel dimmer sample, whose single capability runs from
  // Min 0 to Max 255.
  const std::string head = kQxfDimmer;
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not XML", "this is no XML at all", "The file is not readable XML: "},
      {"truncated", std::string(kQxfMovingHead).substr(0, 3000), "The file is not readable XML: "},
      {"another document", "<?xml version=\"1.0\"?><Workspace/>", "The file is not a fixture definition"},
      {"no modes",
       replaced(head, head.substr(head.find(" <Mode"), head.find("</FixtureDefinition>") - head.find(" <Mode")), ""),
       "The fixture definition has no modes"},
      {"backwards range", replaced(head, "Min=\"0\" Max=\"255\"", "Min=\"200\" Max=\"100\""),
       "A capability range runs backwards in channel \"Intensity\": 200-100"},
      {"value beyond a byte", replaced(head, "Max=\"255\"", "Max=\"256\""),
       "A capability value is not a DMX value 0-255 in channel \"Intensity\": \"256\""},
      {"value missing", replaced(head, " Max=\"255\"", ""),
       "A capability value is not a DMX value 0-255 in channel \"Intensity\": \"\""},
      {"channel number", replaced(head, "Number=\"0\"", "Number=\"first\""),
       "A channel number is not a whole number in mode \"1 channel\": \"first\""},
  };
  // Each parse is timed against one second, so malformed input cannot make the parser hang. Only
  // the reason's prefix is compared, and the whole message must stay on one line.
  for (const auto& bad : cases) {
    const auto start = std::chrono::steady_clock::now();
    const auto definition = parseQxf(bad.text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << bad.what;
    ASSERT_FALSE(definition) << bad.what;
    const std::string text = definition.error().sourceText();
    EXPECT_EQ(text.substr(0, std::string(bad.reason).size()), bad.reason) << bad.what << ": " << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << bad.what;
  }
}

TEST(QxfDefinitionTest, AHugeFileIsRefusedUnread) {
  TempDir dir;
  const auto path = dir / "huge.qxf";
  {
    std::ofstream out(path, std::ios::binary);
    out << kQxfDimmer;
    // Seeking to 50 MiB and writing one byte makes a sparse file of that size without writing 50
    // MiB of data.
    out.seekp(50 * 1024 * 1024);
    out << ' ';
  }
  const auto start = std::chrono::steady_clock::now();
  const auto definition = readQxfFile(path);
  // Finishing in under 100 ms shows the size is checked before any content is read.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  ASSERT_FALSE(definition);
  EXPECT_EQ(definition.error().sourceText(),
            path.string() + ":\nThe file is larger than a fixture definition can be (4 MiB)");
}

TEST(QxfDefinitionTest, AMissingFileCannotBeRead) {
  TempDir dir;
  const auto definition = readQxfFile(dir / "none.qxf");
  ASSERT_FALSE(definition);
  // The message is the reason, a newline, then the path.
  EXPECT_EQ(definition.error().sourceText(), "Cannot read the file:\n" + (dir / "none.qxf").string());
}

}  // namespace
