/*
 * Tests the import command, which reads a fixture definition in .qxf XML and writes one device
 * file. With no --mode it takes the largest mode, printing one line for each channel. --mode picks
 * a mode by name, and an unknown name lists the modes there are. Bad or oversized definitions must
 * fail quickly with a one-line message, status 1 and no output file, while a missing --out is a
 * usage error with status 2.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "common/FileBytes.h"
#include "library/Device.h"
#include "support/CliRun.h"
#include "support/QxfSamples.h"
#include "support/TestFiles.h"

namespace {

void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// A missing file is reported as a test failure, and an empty buffer is then read, so the test goes
// on instead of crashing.
LuDevice deviceIn(const std::filesystem::path& path) {
  const auto bytes = readFileBytes(path);
  EXPECT_TRUE(bytes);
  // Imported files must carry a header.
  const DeviceFile file = DeviceFile::read(bytes.value_or(Bytes()));
  EXPECT_TRUE(file.hasHeader);
  return file.device;
}

TEST(ImportTest, WritesTheLargestModeAndReportsEveryChannel) {
  TempDir dir;
  writeText(dir / "spot.qxf", kQxfMovingHead);
  const CliRun run = runCli(dir, {"import", (dir / "spot.qxf").string(), "--out", (dir / "spot.dev").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto lines = linesOf(run.out);
  // The moving head's largest mode has 20 channels, one stdout line each.
  ASSERT_EQ(lines.size(), 20u) << run.out;
  EXPECT_EQ(lines[1], "Channel 2 \"Pan fine\": pan fine (16-bit)");
  const LuDevice type = deviceIn(dir / "spot.dev");
  EXPECT_EQ(type.name, "Testlight Spot 250 16-bit");
  EXPECT_EQ(type.channelCount(), 20);
  EXPECT_EQ(type.description[2], "Imported from spot.qxf");
}

TEST(ImportTest, ModeChoosesTheModeAndAnUnknownOneListsThem) {
  TempDir dir;
  writeText(dir / "par.qxf", kQxfRgbwPar);
  const CliRun four =
      runCli(dir, {"import", (dir / "par.qxf").string(), "--mode", "4 channel", "--out", (dir / "par.dev").string()});
  ASSERT_EQ(four.status, 0) << four.err;
  EXPECT_EQ(linesOf(four.out).size(), 4u);
  EXPECT_EQ(deviceIn(dir / "par.dev").channelCount(), 4);

  const CliRun unknown =
      runCli(dir, {"import", (dir / "par.qxf").string(), "--mode", "6 channel", "--out", (dir / "other.dev").string()});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_TRUE(oneLine(unknown.err)) << unknown.err;
  EXPECT_NE(
      unknown.err.find("no mode \"6 channel\"; its modes: \"4 channel\" (4 channels), \"8 channel\" (8 channels)"),
      std::string::npos)
      << unknown.err;
  // A failed mode choice must not create the output file.
  EXPECT_FALSE(std::filesystem::exists(dir / "other.dev"));
}

// Each fails in one line, quickly, and writes nothing.
TEST(ImportTest, BadDefinitionsFailWithOneLine) {
  TempDir dir;
  writeText(dir / "text.qxf", "plain text");
  // The cut keeps 700 characters of the LED bar definition, which is too few to be well-formed
  // XML.
  writeText(dir / "cut.qxf", std::string(kQxfLedBar).substr(0, 700));
  writeText(dir / "long.qxf", qxfOfChannels(300, "Intensity"));
  std::string backwards = kQxfDimmer;
  // The 17 characters replaced are the dimmer's Min="0" Max="255"; the new range starts at 9 and
  // ends at 3, so it runs backwards.
  backwards.replace(backwards.find("Min=\"0\" Max=\"255\""), 17, "Min=\"9\" Max=\"3\"");
  writeText(dir / "backwards.qxf", backwards);
  {
    std::ofstream huge(dir / "huge.qxf", std::ios::binary);
    // 50 MiB of padding after a valid definition takes it past the 4 MiB limit named in the
    // expected message.
    huge << kQxfDimmer << std::string(50 * 1024 * 1024, ' ');
  }
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"text.qxf", "not readable XML"},    {"cut.qxf", "not readable XML"}, {"long.qxf", "at most 256 channels"},
      {"backwards.qxf", "runs backwards"}, {"huge.qxf", "(4 MiB)"},         {"missing.qxf", "Cannot read the file"},
  };
  for (const auto& bad : cases) {
    const auto start = std::chrono::steady_clock::now();
    const CliRun run = runCli(dir, {"import", (dir / bad.file).string(), "--out", (dir / "out.dev").string()});
    // Each bad input must be refused within a second, so oversized or long inputs are not fully
    // processed first.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << bad.file;
    EXPECT_EQ(run.status, 1) << bad.file;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_NE(run.err.find(bad.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << bad.file;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dev")) << bad.file;
  }
  // Without --out, import has nowhere to write, which is a usage error.
  EXPECT_EQ(runCli(dir, {"import", (dir / "text.qxf").string()}).status, 2);
}

}  // namespace
