#include <gtest/gtest.h>

#include <sstream>

#include "SampleFiles.h"
#include "support/CliRun.h"
#include "support/TestFiles.h"

namespace {

std::vector<int> valuesOf(const std::string& line) {
  std::vector<int> values;
  std::istringstream in(line);
  for (std::string value; std::getline(in, value, ',');) values.push_back(std::stoi(value));
  return values;
}

// A project folder of loose files: sampleLibrary()'s fixtures, sampleStore()'s sequences and cues.
// Cue 1 ("Show") plays the fading pack in slot 1 and the circling head in slot 2.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(writeSampleProject(project())); }

  std::filesystem::path project() const { return dir / "project"; }

  CliRun render(std::vector<std::string> options) const {
    options.insert(options.begin(), {"render", project().string()});
    return runCli(dir, options);
  }

  // The lines of a successful run.
  std::vector<std::string> rendered(std::vector<std::string> options) const {
    const CliRun run = render(std::move(options));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return linesOf(run.out);
  }

  TempDir dir;
};

// Slot 1 plays the pack at slot speed 10: factor 1 - 10 * 0.009375 = 0.90625, so scene time 20
// lasts trunc(18.125) = 18 ticks and the fade climbs 200 / 18.125 = 11.034 a tick. The pack's
// channels are intensity channels, scaled by the cue intensity 0.8: tick k shows
// trunc(k * 11.034 * 0.8), 8 at tick 1 up to 150 at tick 17. Tick 18 starts the second scene at
// 200 * 0.8 = 160, fading back down: trunc((200 - 11.034) * 0.8) = 151 at tick 19.
TEST_F(RenderTest, FadingPackFollowsTheSlotSpeed) {
  const std::vector<std::string> lines = rendered({"--cue", "1", "--ticks", "20", "--channels", "100-103"});
  ASSERT_EQ(lines.size(), 20u);
  const std::pair<std::size_t, const char*> expected[] = {
      {0, "0,0,0,0"},          {1, "8,8,8,8"},          {2, "17,17,17,17"},      {10, "88,88,88,88"},
      {17, "150,150,150,150"}, {18, "160,160,160,160"}, {19, "151,151,151,151"},
  };
  for (const auto& [tick, line] : expected) EXPECT_EQ(lines[tick], line) << "tick " << tick;
}

// Slot 2 shows the head's first scene: pan 0x4080, tilt 0x6040, and its dimmer (an intensity
// channel) at 255 * cue 0.8 * slot 0.5 = 102. The figure's generators run at speed 60 times the
// cue's generator speed 2.0, so a tick turns them 120 * 2pi * 0.000625 = 0.4712 rad, and the cue's
// amplitude 0.5 makes the 16-bit swing 0.5 * 40 * 256 = 5120: pan 0x4080 + sin(0.4712) * 5120 =
// 18836 (73, 148); tilt, 90 degrees on and inverted, 0x6040 - cos(0.4712) * 5120 = 20078 (78, 110).
TEST_F(RenderTest, PrintsEveryChannelByDefault) {
  const std::vector<std::string> lines = rendered({"--cue", "1", "--ticks", "1"});
  ASSERT_EQ(lines.size(), 1u);
  std::vector<int> expected(1024, 0);
  const int head[] = {73, 148, 78, 110, 0, 102};
  std::copy(std::begin(head), std::end(head), expected.begin());
  EXPECT_EQ(valuesOf(lines[0]), expected);

  EXPECT_EQ(rendered({"--cue", "1", "--ticks", "1", "--channels", "2-5"}), std::vector<std::string>{"78,110,0,102"});
  EXPECT_EQ(rendered({"--cue", "1", "--ticks", "0"}), std::vector<std::string>{});
}

// The spot at 1 has the blackout pair (channel 6, value 0): index 5, its dimmer.
TEST_F(RenderTest, BlackoutWritesTheClubsPairsOverTheFrame) {
  const std::vector<std::string> plain = rendered({"--cue", "1", "--ticks", "3", "--channels", "0-103"});
  const std::vector<std::string> dark = rendered({"--cue", "1", "--ticks", "3", "--channels", "0-103", "--blackout"});
  ASSERT_EQ(plain.size(), 3u);
  ASSERT_EQ(dark.size(), 3u);
  for (std::size_t tick = 0; tick < plain.size(); ++tick) {
    std::vector<int> expected = valuesOf(plain[tick]);
    ASSERT_EQ(expected[5], 102);
    expected[5] = 0;
    EXPECT_EQ(valuesOf(dark[tick]), expected) << "tick " << tick;
  }
}

// Slot 2 (music, 4 beats a step, no fade) moves on at the fourth beat only with music on; by
// time alone its first scene lasts trunc(10 * 0.71875) = 7 ticks. At tick 4 its figure has turned
// five times 0.4712 rad: sin(2.3562) * 5120 = 3620 over pan 0x8080 of the second scene gives coarse
// 142, over 0x4080 of the first 78.
TEST_F(RenderTest, BeatsStepTheMusicSlotOnlyWithMusicOn) {
  const struct {
    std::vector<std::string> options;
    const char* tick4;
  } cases[] = {
      {{"--music", "--beats", "0,1,2,3"}, "142"},
      {{"--beats", "3,1,2", "--music", "--beats", "0"}, "142"},
      {{"--beats", "0,1,2,3"}, "78"},
      {{"--music", "--beats", "0,1,2,4"}, "78"},
      {{"--music"}, "78"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> options = {"--cue", "1", "--ticks", "5", "--channels", "0-0"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const std::vector<std::string> lines = rendered(options);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], c.tick4) << c.options[0] << " " << c.options.back();
  }
}

// Unpacked into a folder of its own, which goes once the project is loaded.
TEST_F(RenderTest, AnArchivePlaysLikeItsFolder) {
  const auto archive = dir / "show \"one\".qv";
  const std::string files = (project() / "*.qv7").string();
  ASSERT_EQ(std::system(("cd / && 7z a '" + archive.string() + "' '" + files + "' > /dev/null").c_str()), 0);
  const std::vector<std::string> options = {"--cue", "1", "--ticks", "20", "--channels", "0-110"};
  const auto fromFolder = rendered(options);
  std::filesystem::remove_all(project());
  const CliRun run = runCli(dir, {"render", archive.string(), "--cue", "1", "--ticks", "20", "--channels", "0-110"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(linesOf(run.out), fromFolder);
}

// Without library and club no channel is an intensity channel: the pack fades unscaled.
TEST_F(RenderTest, MissingFilesLoadAsEmpty) {
  std::filesystem::remove(project() / "library.qv7");
  std::filesystem::remove(project() / "club.qv7");
  EXPECT_EQ(rendered({"--cue", "1", "--ticks", "2", "--channels", "100-100", "--blackout"}),
            (std::vector<std::string>{"0", "11"}));
}

TEST_F(RenderTest, FailuresExitOneAndUsageErrorsExitTwo) {
  std::filesystem::create_directory(dir / "bad");
  writeBytes(dir / "bad" / "sequences.qv7", rejectedSequencesFile());
  writeBytes(dir / "project.qv", Bytes{'7', 'z'});
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"render", project().string(), "--cue", "9", "--ticks", "1"}, 1, "no cue 9"},
      {{"render", (dir / "project.qv").string(), "--cue", "1", "--ticks", "1"}, 1, "cannot open the archive (7z exit code 2)"},
      {{"render", (dir / "none").string(), "--cue", "1", "--ticks", "1"}, 1, "not a project folder"},
      {{"render", (dir / "bad").string(), "--cue", "1", "--ticks", "1"}, 1, "sequences.qv7: unsupported file format"},
      {{"render", project().string(), "--cue", "1"}, 2, ""},
      {{"render", project().string(), "--ticks", "1"}, 2, ""},
      {{"render", project().string(), "--cue", "x", "--ticks", "1"}, 2, ""},
      {{"render", project().string(), "--cue", "1", "--ticks", "-1"}, 2, ""},
      {{"render", project().string(), "--cue", "1", "--ticks", "1", "--channels", "5-2"}, 2, ""},
      {{"render", project().string(), "--cue", "1", "--ticks", "1", "--channels", "0-1024"}, 2, ""},
      {{"render", project().string(), "--cue", "1", "--ticks", "1", "--channels", "7"}, 2, ""},
      {{"render", project().string(), "--cue", "1", "--ticks", "1", "--beats", "1,-2"}, 2, ""},
      {{"render", project().string(), "--cue", "1", "--ticks", "1", "--beats", "x"}, 2, ""},
  };
  for (const auto& c : cases) {
    const CliRun run = runCli(dir, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
