#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ModuleLan.h"
#include "OlaCapture.h"
#include "OlaDaemon.h"
#include "output/ArtNetAdapters.h"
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

// lumetra-cli plays a cue over a standard output into the daemon's universes `first` and
// `second`: every tick's frame arrives once, from the first tick to the last, as render computes
// it.
void ExpectPlayedAsRendered(const std::string& output, const OlaCapture& capture, std::uint32_t first,
                            std::uint32_t second) {
  TempDir dir;
  const CliRun played = runCli(
      dir, {"play", LUMETRA_DEMO_PROJECT, "--cue", "1", "--seconds", std::to_string(kSeconds), "--output", output});
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.err, "") << output;
  // The daemon may still be passing the last packets on.
  std::this_thread::sleep_for(kSettle);

  const auto firstFrames = capture.Frames(first);
  const auto secondFrames = capture.Frames(second);
  ASSERT_EQ(firstFrames.size(), secondFrames.size()) << output;
  EXPECT_NEAR(static_cast<double>(firstFrames.size()), kSeconds * kTicksPerSecond, 1.0) << output;
  const CliRun rendered =
      runCli(dir, {"render", LUMETRA_DEMO_PROJECT, "--cue", "1", "--ticks", std::to_string(firstFrames.size())});
  ASSERT_EQ(rendered.status, 0) << rendered.err;
  std::vector<std::string> received;
  for (std::size_t i = 0; i < firstFrames.size(); ++i) received.push_back(RenderLine(firstFrames[i], secondFrames[i]));
  EXPECT_EQ(received, linesOf(rendered.out)) << output;
}

// Where a played output goes: the daemon across the LAN listens on these Art-Net or sACN inputs.
struct Received {
  const char* output;  // the --output text
  std::vector<std::uint32_t> artNetInputs;
  std::vector<std::uint32_t> sacnInputs;
  std::uint32_t first;  // the OLA universes the daemon puts the program's two universes in
  std::uint32_t second;
};

// The daemon across the LAN hears unicast, the subnet broadcast and multicast.
TEST(OlaLanTest, APlayedCueArrivesAtTheDaemonAcrossTheLanAsRendered) {
  std::string why;
  if (!IsolateNetwork(why)) GTEST_SKIP() << why;
  ModuleLan lan;
  ASSERT_TRUE(lan.RouteMulticast());
  const Received cases[] = {
      {"artnet:10.77.0.2@0,1", {0, 1}, {}, 0, 1},
      {"artnet@3,2", {2, 3}, {}, 3, 2},
      {"sacn@1,2", {}, {1, 2}, 1, 2},
      {"sacn:10.77.0.2@7,300", {}, {7, 300}, 7, 300},
  };
  for (const Received& c : cases) {
    OlaDaemon daemon({.netns = lan.Namespace(),
                      .address = ModuleLan::kModuleAddress,
                      .artNetInputs = c.artNetInputs,
                      .sacnInputs = c.sacnInputs});
    const OlaCapture capture({c.first, c.second}, lan.Namespace());
    ExpectPlayedAsRendered(c.output, capture, c.first, c.second);
  }
}

// The daemon on this computer takes the show through its client port.
TEST(OlaLanTest, APlayedCueArrivesThroughTheLocalDaemonAsRendered) {
  std::string why;
  if (!IsolateNetwork(why)) GTEST_SKIP() << why;
  OlaDaemon daemon({});
  const OlaCapture capture({4, 9});
  ExpectPlayedAsRendered("ola@4,9", capture, 4, 9);
}

TEST(OlaLanTest, NodesListsTheDaemonsArtNetNode) {
  std::string why;
  if (!IsolateNetwork(why)) GTEST_SKIP() << why;
  ModuleLan lan;
  OlaDaemon daemon({.netns = lan.Namespace(), .address = ModuleLan::kModuleAddress, .artNetInputs = {5, 6}});
  TempDir dir;
  const CliRun run = runCli(dir, {"nodes", "--seconds", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = linesOf(run.out);
  // Its four ports all output DMX; the two not patched sit at universe 0.
  EXPECT_EQ(lines, std::vector<std::string>{"artnet 10.77.0.2 \"OLA - ArtNet node\" 5 6 0 0"});
}

// Datagrams of every length 0-700, some behind a real Art-Net or sACN header, from the other
// host of the LAN to the player's ports, unicast and broadcast; how many went out.
int SendJunk(const ModuleLan& lan, const std::atomic<bool>& stop) {
  if (!EnterNamespace(lan.Namespace())) return 0;
  const UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  const int on = 1;
  setsockopt(socket.get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  constexpr std::array<std::uint8_t, 12> kArtNet{'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x21, 0, 14};
  constexpr std::array<std::uint8_t, 16> kSacn{0, 0x10, 0, 0, 'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};
  std::mt19937 random(19);
  std::vector<std::uint8_t> datagram;
  int sent = 0;
  for (std::size_t length = 0; !stop; length = (length + 1) % 701) {
    datagram.resize(length);
    for (auto& byte : datagram) byte = static_cast<std::uint8_t>(random());
    if (length % 3 == 0) std::copy_n(kArtNet.begin(), std::min(length, kArtNet.size()), datagram.begin());
    if (length % 3 == 1) std::copy_n(kSacn.begin(), std::min(length, kSacn.size()), datagram.begin());
    for (const char* address : {ModuleLan::kHostAddress, ModuleLan::kBroadcast}) {
      for (const std::uint16_t port : {std::uint16_t{6454}, std::uint16_t{5568}}) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(*ParseIpv4(address));
        if (sendto(socket.get(), datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                   sizeof to) >= 0)
          ++sent;
      }
    }
    std::this_thread::sleep_for(1ms);
  }
  return sent;
}

// Packets the player did not ask for change nothing: every frame still arrives as rendered.
TEST(OlaLanTest, ArtNetAndSacnJunkSentToThePlayerChangesNothing) {
  std::string why;
  if (!IsolateNetwork(why)) GTEST_SKIP() << why;
  ModuleLan lan;
  OlaDaemon daemon({.netns = lan.Namespace(), .address = ModuleLan::kModuleAddress, .artNetInputs = {0, 1}});
  const OlaCapture capture({0, 1}, lan.Namespace());
  std::atomic<bool> stop{false};
  int sent = 0;
  std::thread junk([&] { sent = SendJunk(lan, stop); });
  ExpectPlayedAsRendered("artnet:10.77.0.2@0,1", capture, 0, 1);
  stop = true;
  junk.join();
  EXPECT_GT(sent, 2000);
}

}  // namespace
