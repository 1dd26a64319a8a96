/*
 * Starts the simulator with UDP on a loopback address and a record file, then talks to it from a
 * UdpPeer on the same address. Packets are built and parsed by the ArtNetPackets helpers. Each
 * test checks a reply (discovery, keep-alive), the recorded DMX frames, or the flow of beats
 * before and after a goodbye.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "UdpPeer.h"
#include "output/ArtNetPackets.h"
#include "support/Eventually.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

using std::chrono::milliseconds;

// Every test has a loopback address of its own, so suites run side by side never share a port.
class UdpModuleTest : public ::testing::Test {
 protected:
  std::unique_ptr<SimProcess> start(const std::string& address, std::vector<std::string> options) {
    // The simulator writes each DMX frame it takes to the record file, one line per frame.
    options.insert(options.end(), {"--udp", address, "--record", record.string()});
    return std::make_unique<SimProcess>(dir / "ttyDMX", options);
  }

  std::vector<std::string> recordLines() const {
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempDir dir;
  std::filesystem::path record = dir / "frames";
};

TEST_F(UdpModuleTest, DiscoveryIsAnsweredWithAddressAndName) {
  const auto sim = start("127.0.0.2", {"--identity", "Truss"});
  const UdpPeer host("127.0.0.2");
  host.send(MakeDiscovery());
  const auto reply = host.receive(milliseconds(1000));
  ASSERT_TRUE(reply);
  ASSERT_TRUE(IsNodeReplyLength(reply->size()));
  // Bytes 10..13 of the reply carry the simulator's IPv4 address.
  EXPECT_EQ(std::vector(reply->begin() + 10, reply->begin() + 14), (std::vector<std::uint8_t>{127, 0, 0, 2}));
  // The name is read up to its terminating zero byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply->data() + 26)), "Truss");
}

TEST_F(UdpModuleTest, KeepAliveIsEchoedWithTheModuleType) {
  const auto sim = start("127.0.0.3", {"--module-type", "1"});
  const UdpPeer host("127.0.0.3");
  host.send(MakePoll(OpKeepAlive, 123456789, 4242));
  const auto reply = host.receive(milliseconds(1000));
  ASSERT_TRUE(reply);
  const auto parsed = ParseKeepAliveReply(*reply);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->moduleType, 1);
  EXPECT_EQ(parsed->nonce, 123456789u);
  // The reply's time word is the sent word XOR the nonce: 4242 ^ 123456789.
  EXPECT_EQ(parsed->timeWord, 4242u ^ 123456789u);
}

TEST_F(UdpModuleTest, DmxIsTakenUpToTheLengthOfTheModuleType) {
  const auto sim = start("127.0.0.4", {"--module-type", "1"});
  const UdpPeer host("127.0.0.4");
  std::array<std::uint8_t, kPacketChannels> channels{};
  channels.fill(0x5A);
  DmxPacket packet{};
  FillDmx(packet, channels, 1, 512);
  host.send(packet);
  ASSERT_TRUE(eventually([&] { return recordLines().size() == 1; }));
  std::string expected = "u1 ";
  // All 512 channels are sent, but module type 1 records only 256, as "u1 " followed by one hex
  // pair per channel.
  for (int channel = 0; channel < 256; ++channel) expected += "5a";
  EXPECT_EQ(recordLines().front(), expected);
}

TEST_F(UdpModuleTest, BeatsGoToTheKeptAliveHostUntilItSaysGoodbye) {
  const auto sim = start("127.0.0.5", {"--beat-every", "100"});
  const UdpPeer host("127.0.0.5");
  host.send(MakePoll(OpKeepAlive, 1, 2));
  // The keep-alive reply arrives before any beat; a timeout becomes an empty vector for the
  // parser.
  ASSERT_TRUE(ParseKeepAliveReply(host.receive(milliseconds(1000)).value_or(std::vector<std::uint8_t>{})));
  const auto beat = host.receive(milliseconds(1000));
  ASSERT_TRUE(beat);
  EXPECT_TRUE(IsBeat(*beat));

  host.send(MakePoll(OpGoodbye, 3, 4));
  // Waits for beats already in flight, drains them, then requires 300 ms of silence.
  std::this_thread::sleep_for(milliseconds(50));
  while (host.receive(milliseconds(0))) {
    // a beat already on its way when the goodbye arrived
  }
  EXPECT_FALSE(host.receive(milliseconds(300)));
}

}  // namespace
