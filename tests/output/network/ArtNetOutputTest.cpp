/*
 * Checks the ArtDmx packets of ArtNetOutput as a receiver on loopback sees them. artDmxHeader
 * builds the expected 18-byte header. The targets route the frame's first and second universes to
 * port addresses, either on a named node or on every adapter's broadcast address.
 */
#include <gtest/gtest.h>

#include <string>

#include "PrivateNetwork.h"
#include "TestFrames.h"
#include "UdpReceiver.h"
#include "output/ArtNetOutput.h"

namespace {

Bytes artDmxHeader(std::uint8_t sequence, std::uint8_t physical, std::uint16_t portAddress) {
  // The header holds opcode 0x5000 and protocol version 14, then the port address low byte first,
  // then the data length 512 big-endian (0x02, 0x00).
  return {'A',
          'r',
          't',
          '-',
          'N',
          'e',
          't',
          0,
          0x00,
          0x50,
          0,
          14,
          sequence,
          physical,
          static_cast<std::uint8_t>(portAddress & 0xFF),
          static_cast<std::uint8_t>(portAddress >> 8),
          0x02,
          0x00};
}

class ArtNetOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!EnterPrivateNetwork(why)) GTEST_SKIP() << why;
  }
};

TEST_F(ArtNetOutputTest, EachRoutedUniverseGoesToTheNodeAsArtDmx) {
  const UdpReceiver node("127.0.0.2", kArtNetPort);
  // 4660 is 0x1234; the physical byte is the universe's position in the route list, so 0 and 1.
  ArtNetOutput output(*ParseOutputTarget("artnet:127.0.0.2@4660,32767"), {});
  const auto frame = NumberedFrame(5);
  output.Send(frame);

  const auto packets = node.All();
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(Head(packets[0], 18), artDmxHeader(1, 0, 0x1234));
  EXPECT_EQ(Tail(packets[0], 18), UniverseOf(frame, 0));
  EXPECT_EQ(Head(packets[1], 18), artDmxHeader(1, 1, 0x7FFF));
  EXPECT_EQ(Tail(packets[1], 18), UniverseOf(frame, 1));
  EXPECT_EQ(output.Problem(), 0);
}

TEST_F(ArtNetOutputTest, SequenceRunsFrom1To255AndRoundAgainForTheOneUniverseRouted) {
  const UdpReceiver node("127.0.0.2", kArtNetPort);
  ArtNetOutput output(*ParseOutputTarget("artnet:127.0.0.2@-,7"), {});
  for (int tick = 0; tick < 300; ++tick) {
    output.Send(NumberedFrame(static_cast<std::uint8_t>(tick)));
    const auto packet = node.Next();
    ASSERT_TRUE(packet) << "tick " << tick;
    // The sequence skips 0: tick 0 sends 1, tick 254 sends 255, and tick 255 wraps back to 1.
    const auto sequence = static_cast<std::uint8_t>(tick % 255 + 1);
    ASSERT_EQ(Head(*packet, 18), artDmxHeader(sequence, 1, 7)) << "tick " << tick;
  }
  EXPECT_TRUE(node.All().empty()) << "the universe routed to - is not sent";
}

TEST_F(ArtNetOutputTest, WithoutANodeEveryAdapterSubnetGetsTheBroadcast) {
  const UdpReceiver subnet("0.0.0.0", kArtNetPort);
  // The second adapter's broadcast address cannot be parsed and gets nothing, yet it is not
  // reported as a problem.
  const LanAdapters adapters = {{"127.0.0.1", "127.255.255.255"}, {"10.0.0.1", "not an address"}};
  ArtNetOutput output(*ParseOutputTarget("artnet@0,1"), adapters);
  output.Send(NumberedFrame(1));
  const auto packets = subnet.All();
  ASSERT_EQ(packets.size(), 2u);
  // Only 16 bytes are compared, which leaves out the data length.
  EXPECT_EQ(Head(packets[0], 16), Head(artDmxHeader(1, 0, 0), 16));
  EXPECT_EQ(Head(packets[1], 16), Head(artDmxHeader(1, 1, 1), 16));
  EXPECT_EQ(output.Problem(), 0);
}

}  // namespace
