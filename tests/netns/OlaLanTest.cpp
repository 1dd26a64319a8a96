#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ModuleLan.h"
#include "OlaCapture.h"
#include "OlaDaemon.h"
#include "support/CliRun.h"
#include "support/TestFiles.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSeconds = 2;
constexpr int kTicksPerSecond = 20;
constexpr auto kSettle = 300ms;

// One tick's frame as render prints it: both universes' values, comma-separated.
std::string RenderLine(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second) {
  std::string line;
  for (const auto* universe : {&first, &second})
    for (const std::uint8_t value : *universe) line += (line.empty() ? "" : ",") + std::to_string(value);
  return line;
}

// lumetra-cli plays a cue from this namespace over a standard output; an OLA daemon in the other
// namespace of the LAN receives it. Every tick's frame arrives once, as render computes it.
struct Received {
  const char* output;  // the --output text
  OlaDaemonSetup receiver;
  std::uint32_t first;  // the OLA universes the daemon puts the program's two universes in
  std::uint32_t second;
};

TEST(OlaLanTest, DISABLED_APlayedCueArrivesAtTheDaemonAsRendered) {
  std::string why;
  if (!IsolateNetwork(why)) GTEST_SKIP() << why;
  ModuleLan lan;
  ASSERT_TRUE(lan.RouteMulticast());
  const std::string node = ModuleLan::kModuleAddress;
  const Received cases[] = {
      {"artnet:10.77.0.2@0,1", {.netns = lan.Namespace(), .address = node, .artNetInputs = {0, 1}}, 0, 1},
      {"sacn@1,2", {.netns = lan.Namespace(), .address = node, .sacnInputs = {1, 2}}, 1, 2},
  };
  for (const Received& c : cases) {
    OlaDaemon daemon(c.receiver);
    OlaCapture capture({c.first, c.second}, lan.Namespace());
    TempDir dir;
    const CliRun played = runCli(
        dir, {"play", LUMETRA_DEMO_PROJECT, "--cue", "1", "--seconds", std::to_string(kSeconds), "--output", c.output});
    ASSERT_EQ(played.status, 0) << played.err;
    // The daemon may still be passing the last packets on.
    std::this_thread::sleep_for(kSettle);

    const auto first = capture.Frames(c.first);
    const auto second = capture.Frames(c.second);
    ASSERT_EQ(first.size(), second.size()) << c.output;
    EXPECT_NEAR(static_cast<double>(first.size()), kSeconds * kTicksPerSecond, 1.0) << c.output;
    const CliRun rendered =
        runCli(dir, {"render", LUMETRA_DEMO_PROJECT, "--cue", "1", "--ticks", std::to_string(first.size())});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    std::vector<std::string> received;
    for (std::size_t i = 0; i < first.size(); ++i) received.push_back(RenderLine(first[i], second[i]));
    EXPECT_EQ(received, linesOf(rendered.out)) << c.output;
  }
}

}  // namespace
