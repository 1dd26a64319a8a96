/*
 * Sends frames through SacnOutput inside a private network namespace. The received datagrams are
 * compared byte for byte with E1.31 packets built here: data packets of 126 header bytes plus 512
 * channels, and universe discovery packets. The clock is injected through now_, so the discovery
 * timing is set by each test rather than by real time. The tests cover unicast and multicast
 * destinations, per-universe sequence numbers, the discovery period, and stream termination on
 * Stop with Resume afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "PrivateNetwork.h"
#include "TestFrames.h"
#include "UdpReceiver.h"
#include "output/SacnOutput.h"

namespace {

using namespace std::chrono_literals;

// A fixed CID lets the expected packets include the sender identifier verbatim.
constexpr SacnCid kCid = {0x5a, 0x11, 0x00, 0xff, 0x01, 0x02, 0x43, 0x04,
                          0x85, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c};

void append(Bytes& bytes, std::initializer_list<std::uint8_t> more) { bytes.insert(bytes.end(), more); }

// Writes the low 16 bits most significant byte first, as the packet fields are big-endian.
void appendWord(Bytes& bytes, std::size_t word) {
  append(bytes, {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)});
}

// A PDU's flags and its length from here to the end of a packet of `size` bytes.
void appendFlagsAndLength(Bytes& bytes, std::size_t size) { appendWord(bytes, 0x7000 | (size - bytes.size())); }

// Root layer and framing layer up to the source name, as the standard lays them out.
Bytes commonLayers(std::size_t size, std::uint8_t rootVector, std::uint8_t framingVector) {
  // The 16-byte preamble. The root layer's flags and length follow at offset 16, so the first
  // length counts size minus 16: for a data packet, 638 - 16 = 622.
  Bytes bytes = {0x00, 0x10, 0x00, 0x00, 'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};
  appendFlagsAndLength(bytes, size);
  append(bytes, {0, 0, 0, rootVector});
  bytes.insert(bytes.end(), kCid.begin(), kCid.end());
  appendFlagsAndLength(bytes, size);
  append(bytes, {0, 0, 0, framingVector});
  const std::string name = "Lumetra";
  bytes.insert(bytes.end(), name.begin(), name.end());
  // Pads the source name with zeros to its fixed 64-byte field.
  bytes.resize(bytes.size() + 64 - name.size(), 0);
  return bytes;
}

Bytes dataHeader(std::uint16_t universe, std::uint8_t sequence, std::uint8_t options) {
  // A data packet is 638 bytes: 126 header bytes and 512 channels.
  Bytes bytes = commonLayers(638, 0x04, 0x02);
  // Priority 100 and a zero synchronization address come before the sequence and options bytes.
  // This puts the sequence at offset 111 and the universe at 113-114.
  append(bytes, {100, 0, 0, sequence, options});
  appendWord(bytes, universe);
  append(bytes, {0x72, 0x0b, 0x02, 0xa1, 0x00, 0x00, 0x00, 0x01, 0x02, 0x01, 0x00});
  return bytes;
}

Bytes discoveryPacket(std::initializer_list<std::uint16_t> universes) {
  // A discovery packet is 120 bytes plus two for each listed universe.
  const std::size_t size = 120 + 2 * universes.size();
  Bytes bytes = commonLayers(size, 0x08, 0x02);
  append(bytes, {0, 0, 0, 0});
  appendFlagsAndLength(bytes, size);
  // The discovery layer vector is 1, followed by page 0 of last page 0.
  append(bytes, {0, 0, 0, 1, 0, 0});
  // Universes are written in the order given. The tests pass them ascending, because the output
  // lists them that way even for "@7,3".
  for (const std::uint16_t universe : universes) appendWord(bytes, universe);
  return bytes;
}

// Offset 21 is the last byte of the root vector: 0x08 for discovery, 0x04 for data.
bool isDiscovery(const Bytes& packet) { return packet.size() > 21 && packet[21] == 0x08; }
// Reads the big-endian universe field of a data packet.
std::uint16_t universeOf(const Bytes& packet) { return static_cast<std::uint16_t>(packet[113] << 8 | packet[114]); }

class SacnOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // Without the private namespace the packets could leave the machine, so the test is skipped
    // and reports why.
    if (!EnterPrivateNetwork(why)) GTEST_SKIP() << why;
  }

  SacnOutput::Clock::time_point now_{};
  // Every output built with clock_ reads now_, so assigning now_ moves its time.
  SacnOutput::Now clock_ = [this] { return now_; };
};

TEST_F(SacnOutputTest, UnicastCarriesDiscoveryThenOneDataPacketPerUniverse) {
  const UdpReceiver receiver("127.0.0.2", kSacnPort);
  SacnOutput output(*ParseOutputTarget("sacn:127.0.0.2@7,3"), kCid, clock_);
  const auto frame = NumberedFrame(9);
  output.Send(frame);

  const auto packets = receiver.All();
  ASSERT_EQ(packets.size(), 3u);
  // Discovery comes first. Then U1 (7) carries program universe 0 and U2 (3) carries program
  // universe 1.
  EXPECT_EQ(packets[0], discoveryPacket({3, 7}));
  ASSERT_EQ(packets[1].size(), 638u);
  // The starting sequence number is not fixed, so the expected header takes it from the packet
  // itself.
  const std::uint8_t first = packets[1][111];
  EXPECT_EQ(Head(packets[1], 126), dataHeader(7, first, 0));
  EXPECT_EQ(Tail(packets[1], 126), UniverseOf(frame, 0));
  EXPECT_EQ(Head(packets[2], 126), dataHeader(3, packets[2][111], 0));
  EXPECT_EQ(Tail(packets[2], 126), UniverseOf(frame, 1));
  EXPECT_EQ(output.Problem(), 0);
}

TEST_F(SacnOutputTest, EachUniverseCountsItsOwnSequenceRoundThe255Wrap) {
  const UdpReceiver receiver("127.0.0.2", kSacnPort);
  SacnOutput output(*ParseOutputTarget("sacn:127.0.0.2@-,12"), kCid, clock_);
  std::optional<std::uint8_t> previous;
  // 300 ticks pass the 255-to-0 wrap. The uint8_t cast makes 255 + 1 compare equal to 0.
  for (int tick = 0; tick < 300; ++tick) {
    output.Send(NumberedFrame(static_cast<std::uint8_t>(tick)));
    // The short 5 ms quiet time keeps 300 ticks fast and still collects each tick's packet.
    for (const Bytes& packet : receiver.All(5ms)) {
      if (isDiscovery(packet)) continue;
      ASSERT_EQ(universeOf(packet), 12) << "tick " << tick;
      if (previous) {
        ASSERT_EQ(packet[111], static_cast<std::uint8_t>(*previous + 1)) << "tick " << tick;
      }
      previous = packet[111];
    }
  }
  EXPECT_TRUE(previous);
}

TEST_F(SacnOutputTest, DiscoveryGoesOutAtTheFirstSendThenEvery10Seconds) {
  const UdpReceiver receiver("127.0.0.2", kSacnPort);
  SacnOutput output(*ParseOutputTarget("sacn:127.0.0.2@1,2"), kCid, clock_);
  const auto discoveriesAt = [&](std::chrono::milliseconds at) {
    now_ = SacnOutput::Clock::time_point(at);
    output.Send(NumberedFrame(0));
    const auto packets = receiver.All(20ms);
    return std::count_if(packets.begin(), packets.end(), isDiscovery);
  };
  // Discovery goes out at 0 and not at 9999 ms. At 10000 ms exactly 10 s have passed, so it goes
  // out again. At 19999 ms only 9999 ms have passed since then, so the next one waits for the
  // 25000 ms send.
  EXPECT_EQ(discoveriesAt(0ms), 1);
  EXPECT_EQ(discoveriesAt(50ms), 0);
  EXPECT_EQ(discoveriesAt(9999ms), 0);
  EXPECT_EQ(discoveriesAt(10000ms), 1);
  EXPECT_EQ(discoveriesAt(19999ms), 0);
  EXPECT_EQ(discoveriesAt(25000ms), 1);
  output.Stop();
  output.Resume();
  // Drains the termination packets that Stop sent, so only the resumed send is counted.
  receiver.All(20ms);
  // Only 50 ms after the last discovery, yet Resume makes it go out again.
  EXPECT_EQ(discoveriesAt(25050ms), 1) << "a resumed stream announces itself at once";
}

TEST_F(SacnOutputTest, StopEndsEachStreamWithThreeTerminatedPacketsAndResumeStartsAgain) {
  const UdpReceiver receiver("127.0.0.2", kSacnPort);
  auto output = std::make_unique<SacnOutput>(*ParseOutputTarget("sacn:127.0.0.2@4,5"), kCid, clock_);
  // Stop before any Send has no stream to end and sends nothing.
  output->Stop();
  EXPECT_TRUE(receiver.All(20ms).empty()) << "nothing streamed, nothing to end";

  output->Send(NumberedFrame(1));
  const auto sent = receiver.All();
  ASSERT_EQ(sent.size(), 3u);
  output->Stop();
  const auto stopped = receiver.All();
  ASSERT_EQ(stopped.size(), 6u);
  // The six packets are three per stream, universe 4 first. i / 3 picks that stream's last data
  // packet (sent[1] or sent[2]), and the sequence continues from it by 1, 2 and 3. For example, i
  // = 4 expects sent[2]'s sequence + 2. Options 0x40 marks the stream as terminated.
  for (std::size_t i = 0; i < stopped.size(); ++i) {
    const Bytes& last = sent[1 + i / 3];
    const auto sequence = static_cast<std::uint8_t>(last[111] + 1 + i % 3);
    EXPECT_EQ(Head(stopped[i], 126), dataHeader(universeOf(last), sequence, 0x40)) << i;
  }
  output->Stop();
  EXPECT_TRUE(receiver.All(20ms).empty()) << "a stream ends once";

  output->Resume();
  output->Send(NumberedFrame(2));
  const auto resumed = receiver.All();
  ASSERT_EQ(resumed.size(), 3u);
  // After Resume, universe 4 continues one past its third termination packet, stopped[2].
  EXPECT_EQ(Head(resumed[1], 126), dataHeader(4, static_cast<std::uint8_t>(stopped[2][111] + 1), 0));

  // Destroying a stopped output sends no further packets.
  output.reset();
  EXPECT_TRUE(receiver.All(20ms).empty()) << "closing sends nothing";
}

TEST_F(SacnOutputTest, MulticastGoesToTheUniverseGroupsAndDiscoveryToUniverse64214) {
  const UdpReceiver receiver("0.0.0.0", kSacnPort);
  for (const char* group : {"239.255.0.1", "239.255.0.200", "239.255.250.214"}) ASSERT_TRUE(receiver.Join(group));
  SacnOutput output(*ParseOutputTarget("sacn@200,1"), kCid, clock_);
  output.Send(NumberedFrame(3));
  const auto packets = receiver.All();
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[0], discoveryPacket({1, 200}));
  EXPECT_EQ(universeOf(packets[1]), 200);
  EXPECT_EQ(universeOf(packets[2]), 1);
  EXPECT_EQ(output.Problem(), 0);
}

}  // namespace
