/*
 * Runs the play command with network outputs and checks what arrives on loopback UDP ports. A
 * Receiver binds a test's loopback address and port and collects every datagram on a background
 * thread. The tests parse those datagrams as Art-Net ArtDmx or E1.31 data packets and compare
 * their channel values with what the render command prints for the same cue and tick count. SetUp
 * writes the sample project and points XDG_CONFIG_HOME at the test's own folder, so any settings
 * play writes stay inside it. A Receiver must exist before the run starts, and Take is called
 * after the run returns.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SampleFiles.h"
#include "output/ArtNetSocket.h"
#include "support/CliRun.h"
#include "support/TestFiles.h"

namespace {

using namespace std::chrono_literals;
using Packet = std::vector<std::uint8_t>;

// The well-known E1.31 UDP port; Art-Net's 6454 is written out at each Receiver.
constexpr std::uint16_t kSacnPort = 5568;
// Every datagram a port of a node on loopback receives while it lives. Each test has a loopback
// address of its own, so tests running beside it do not take its packets.
class Receiver {
 public:
  // The socket is bound in the initializer list before the thread starts, so no datagram sent
  // after construction is missed.
  Receiver(const char* node, std::uint16_t port) : socket_(node, port) {
    // The 20 ms receive timeout bounds how long a stop takes: the jthread's destructor requests
    // stop and joins, and the loop checks the token after each timeout.
    thread_ = std::jthread([this](const std::stop_token& stop) {
      std::array<std::uint8_t, 2048> buffer{};
      while (!stop.stop_requested()) {
        const auto got = socket_.Receive(buffer, 20ms);
        if (!got) continue;
        const std::lock_guard lock(mutex_);
        // A datagram is stored cut to the 2048-byte buffer; the min keeps the copy inside the
        // buffer whatever length the socket reports.
        packets_.emplace_back(buffer.begin(),
                              buffer.begin() + static_cast<std::ptrdiff_t>(std::min(got->length, buffer.size())));
      }
    });
  }

  std::vector<Packet> Take() {
    // The 100 ms pause lets the last datagrams of a finished run, such as sACN's terminating
    // packets, reach the thread before the list is swapped out. exchange leaves packets_ empty, so
    // a later Take returns only what arrived since.
    std::this_thread::sleep_for(100ms);
    const std::lock_guard lock(mutex_);
    return std::exchange(packets_, {});
  }

 private:
  ArtNetSocket socket_;
  std::mutex mutex_;
  std::vector<Packet> packets_;
  // Declared last so it is destroyed first: the thread is stopped and joined while socket_, mutex_
  // and packets_, which it uses, still exist.
  std::jthread thread_;
};

// Reads a big-endian 16-bit field at byte offset at; at + 1 must lie inside the packet.
std::uint16_t be16(const Packet& p, std::size_t at) { return static_cast<std::uint16_t>(p[at] << 8 | p[at + 1]); }

bool isArtDmx(const Packet& p) {
  // A full 512-channel ArtDmx has 18 header bytes. The 8 compared bytes are "Art-Net" with its
  // terminating zero, and the opcode 0x5000 is stored low byte first at offsets 8 and 9.
  return p.size() == 18 + 512 && std::equal(p.begin(), p.begin() + 8, "Art-Net") && p[8] == 0x00 && p[9] == 0x50;
}

// An E1.31 data packet, as opposed to universe discovery.
bool isSacnData(const Packet& p) { return p.size() == 638 && p[21] == 0x04 && p[43] == 0x02; }

// Formats 512 channel values from offset as a comma-separated line in render's format, so a frame
// is compared with a render line as a string.
std::string valuesOf(const Packet& p, std::size_t offset) {
  std::string line;
  for (std::size_t i = 0; i < 512; ++i) line += (i ? "," : "") + std::to_string(p[offset + i]);
  return line;
}

// The two halves of each line render prints: the channels of universe 1 and of universe 2.
std::array<std::vector<std::string>, 2> renderedUniverses(const std::vector<std::string>& lines) {
  std::array<std::vector<std::string>, 2> halves;
  for (const std::string& line : lines) {
    std::size_t cut = 0;
    // Each line must hold at least 512 commas. The increment still runs on the step that counts
    // the 512th comma, so cut ends one past it. If that comma is at index 1500, cut is 1501:
    // substr(0, 1500) is universe 1 without the comma and substr(1501) is universe 2.
    for (int commas = 0; commas < 512; ++cut)
      if (line[cut] == ',') ++commas;
    halves[0].push_back(line.substr(0, cut - 1));
    halves[1].push_back(line.substr(cut));
  }
  return halves;
}

// A project of sampleStore()'s cues, and the user's settings in a folder of the test's own.
class PlayOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The project is written first, so a failure stops the test before the environment is changed.
    ASSERT_TRUE(writeSampleProject(project()));
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

  std::string project() const { return (dir / "project").string(); }

  // Renders that many ticks of cue 1 with render's default channels, two universes per line. The
  // count comes from what play actually sent, so the comparison covers exactly those ticks.
  std::vector<std::string> rendered(std::size_t ticks) {
    const CliRun run = runCli(dir, {"render", project(), "--cue", "1", "--ticks", std::to_string(ticks)});
    EXPECT_EQ(run.status, 0) << run.err;
    return linesOf(run.out);
  }

  TempDir dir;
};

// One frame per tick per universe, from the first tick to the last, the ones render computes;
// Art-Net numbers them per universe, sACN too, and sACN ends each stream with three packets.
TEST_F(PlayOutputsTest, EveryTicksFrameGoesOutOverArtNetAndSacn) {
  // Both receivers listen on the same address and differ only in port. Both exist before play
  // starts.
  Receiver artnet("127.0.0.21", 6454);
  Receiver sacn("127.0.0.21", kSacnPort);
  // After @ come the universes for the first and second 512 channels. render's first half must
  // arrive as Art-Net universe 0 and sACN universe 1, and its second half as 7 and 2.
  const CliRun run = runCli(dir, {"play", project(), "--cue", "1", "--seconds", "1", "--output",
                                  "artnet:127.0.0.21@0,7", "--output", "sacn:127.0.0.21@1,2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(linesOf(run.out),
            (std::vector<std::string>{"playing on artnet:127.0.0.21@0,7", "playing on sacn:127.0.0.21@1,2"}));

  std::map<std::uint16_t, std::vector<Packet>> artDmx;
  for (Packet& p : artnet.Take())
    if (isArtDmx(p)) artDmx[static_cast<std::uint16_t>(p[15] << 8 | p[14])].push_back(std::move(p));
  ASSERT_EQ(artDmx.size(), 2u);
  // One second of 50 ms ticks is 20 frames; the bounds 15 to 22 allow for start-up and timer
  // slack.
  const std::size_t ticks = artDmx[0].size();
  EXPECT_GE(ticks, 15u);
  EXPECT_LE(ticks, 22u);
  const auto expected = renderedUniverses(rendered(ticks));
  // Pairs each Art-Net universe with the index of the rendered half it carries.
  for (const auto& [universe, index] : {std::pair<std::uint16_t, std::size_t>{0, 0}, {7, 1}}) {
    const auto& packets = artDmx[universe];
    ASSERT_EQ(packets.size(), ticks) << universe;
    for (std::size_t k = 0; k < ticks; ++k) {
      // Each packet has protocol version 14 at offset 10 and a sequence at 12 that starts at 1 for
      // every universe, so frame k is sequence k + 1. The physical byte at 13 holds the half's
      // index, the length 512 is at 16, and the data starts at 18.
      EXPECT_EQ(be16(packets[k], 10), 14);
      EXPECT_EQ(packets[k][12], k + 1) << "sequence of universe " << universe;
      EXPECT_EQ(packets[k][13], index);
      EXPECT_EQ(be16(packets[k], 16), 512);
      EXPECT_EQ(valuesOf(packets[k], 18), expected[index][k]) << "universe " << universe << " tick " << k;
    }
  }

  std::map<std::uint16_t, std::vector<Packet>> streams;
  for (Packet& p : sacn.Take())
    if (isSacnData(p)) streams[be16(p, 113)].push_back(std::move(p));
  ASSERT_EQ(streams.size(), 2u);
  for (const auto& [universe, index] : {std::pair<std::uint16_t, std::size_t>{1, 0}, {2, 1}}) {
    const auto& packets = streams[universe];
    // Each stream carries one data packet per tick, then three packets with the stream-terminated
    // option bit 0x40 set at offset 112, hence ticks + 3.
    ASSERT_EQ(packets.size(), ticks + 3) << universe;
    for (std::size_t k = 0; k < packets.size(); ++k) {
      const bool terminating = k >= ticks;
      EXPECT_EQ(packets[k][112] & 0x40, terminating ? 0x40 : 0) << k;
      // Priority 100 sits at offset 108. The source name starts at 44 and is read up to its
      // terminating zero.
      EXPECT_EQ(packets[k][108], 100);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(&packets[k][44])), "Lumetra");
      // Sequence numbers at 111 may start anywhere but rise by one per packet and wrap at 256. The
      // uint8 cast makes a start of 254 give differences 0, 1, 2 for 254, 255, 0.
      EXPECT_EQ(static_cast<std::uint8_t>(packets[k][111] - packets[0][111]), k) << "sequence";
      // Bytes 22 to 37 are the 16-byte component id; it stays the same across the whole stream.
      EXPECT_TRUE(std::equal(packets[k].begin() + 22, packets[k].begin() + 38, packets[0].begin() + 22));
      if (!terminating) {
        // Only data packets carry frames to compare; terminating packets are checked for flags,
        // priority, name, sequence and id only.
        EXPECT_EQ(valuesOf(packets[k], 126), expected[index][k]) << "universe " << universe << " tick " << k;
      }
    }
  }
}

// Receivers see one source across runs: the component id lives in the user's settings.
TEST_F(PlayOutputsTest, TheSacnComponentIdIsTheSameInEveryRun) {
  // One receiver spans both runs; Take after each run empties it, so each run's first data packet
  // is its own.
  Receiver sacn("127.0.0.22", kSacnPort);
  std::vector<Packet> firsts;
  for (int i = 0; i < 2; ++i) {
    // No --cue is given. The "-" stands in place of the second universe, so one stream goes to
    // universe 5.
    const CliRun run = runCli(dir, {"play", project(), "--seconds", "0.2", "--output", "sacn:127.0.0.22@5,-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto packets = sacn.Take();
    const auto data = std::find_if(packets.begin(), packets.end(), isSacnData);
    ASSERT_NE(data, packets.end());
    firsts.push_back(*data);
  }
  // The component id bytes 22 to 37 match between the two runs.
  EXPECT_TRUE(std::equal(firsts[0].begin() + 22, firsts[0].begin() + 38, firsts[1].begin() + 22));
  // The settings file is created under the config folder that SetUp pointed XDG_CONFIG_HOME at.
  EXPECT_TRUE(std::filesystem::exists(dir / "config" / "KORVANE" / "LUMETRA.ini"));
}

TEST_F(PlayOutputsTest, AMalformedOutputIsNamedAndNothingPlays) {
  // Listens on the address of the first target, so any frame a refused run sent would show up.
  Receiver artnet("127.0.0.23", 6454);
  for (const char* target : {"artnet:127.0.0.23@1,2,3", "artnet:10.0.0.300", "dmx", "sacn@0,1", "ola:127.0.0.1",
                             "artnet@1", "sacn@-,-", "artnet@40000,1", "sacn:@1,2"}) {
    const CliRun run = runCli(dir, {"play", project(), "--seconds", "1", "--output", target});
    // Each malformed target is a usage error: exit 2, one line on stderr that quotes the target as
    // given, nothing on stdout.
    EXPECT_EQ(run.status, 2) << target;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_NE(run.err.find(target), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // Taken once, after all nine runs, so a frame from any of them would be counted.
  const auto packets = artnet.Take();
  EXPECT_EQ(std::count_if(packets.begin(), packets.end(), isArtDmx), 0);
}

// A destination the network cannot reach is reported once; the other outputs go on.
TEST_F(PlayOutputsTest, AnUnreachableOutputIsReportedOnceAndTheOthersKeepSending) {
  Receiver artnet("127.0.0.24", 6454);
  // Three outputs: sACN to an address on no local network, Art-Net to the receiver, and an ola
  // output.
  const CliRun run = runCli(dir, {"play", project(), "--cue", "1", "--seconds", "0.5", "--output", "sacn:10.255.255.1",
                                  "--output", "artnet:127.0.0.24", "--output", "ola@1,-"});
  // Failing outputs do not change the exit status.
  ASSERT_EQ(run.status, 0) << run.err;
  const auto problems = linesOf(run.err);
  ASSERT_EQ(problems.size(), 2u) << run.err;
  // A report names its target with defaults filled in: the sACN target given without universes
  // appears with @1,2. Each report ends with ": " and the reason.
  EXPECT_NE(run.err.find("sacn:10.255.255.1@1,2: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("ola@1,-: "), std::string::npos) << run.err;
  const auto packets = artnet.Take();
  // Half a second is about ten 50 ms ticks. The count covers every universe the Art-Net output
  // sends, so 14 means that output kept sending while the other two failed.
  EXPECT_GE(std::count_if(packets.begin(), packets.end(), isArtDmx), 14);
}

}  // namespace
