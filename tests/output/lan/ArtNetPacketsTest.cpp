/*
 * Checks the exact byte layout of the packets built by MakeDiscovery, MakePoll and FillDmx, and
 * the rules ParseKeepAliveReply, IsBeat, DataLengthFor and IsNodeReplyLength apply to what they
 * receive. Every packet starts with an eight-byte header and a little-endian opcode at bytes 8 and
 * 9. Keep-alive packets carry the nonce at byte 16 and the time XOR nonce at byte 20.
 */
#include <gtest/gtest.h>

#include "LanFixture.h"
#include "output/ArtNetPackets.h"

namespace {

// Eight bytes, the last of them zero; the opcode follows at bytes 8 and 9.
const Bytes kHeader = {'D', 'R', 'N', '-', 'Q', 'V', '9', 0};

Bytes HeaderWith(std::uint8_t low, std::uint8_t high) {
  Bytes bytes = kHeader;
  bytes.push_back(low);
  bytes.push_back(high);
  return bytes;
}

TEST(ArtNetPacketsTest, DiscoveryIsFourteenExactBytes) {
  Bytes expected = HeaderWith(0x64, 0x62);
  expected.insert(expected.end(), {0x04, 0, 0, 0});
  const auto packet = MakeDiscovery();
  EXPECT_EQ(Bytes(packet.begin(), packet.end()), expected);
}

TEST(ArtNetPacketsTest, KeepAliveAndGoodbyeCarryNonceAndTimeXorNonce) {
  // Bytes 10 to 15 are 0,0,1,0,0,0, then the nonce follows in little-endian order: 0x3B9AC9FF
  // becomes FF C9 9A 3B.
  const std::uint32_t nonce = 999'999'999;  // 0x3B9AC9FF
  const std::uint32_t time = 0x12345678;
  const std::uint32_t word = time ^ nonce;
  Bytes expected = HeaderWith(0x62, 0x62);
  expected.insert(expected.end(), {0, 0, 1, 0, 0, 0, 0xFF, 0xC9, 0x9A, 0x3B});
  for (int i = 0; i < 4; ++i) expected.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
  const auto keepAlive = MakePoll(OpKeepAlive, nonce, time);
  EXPECT_EQ(Bytes(keepAlive.begin(), keepAlive.end()), expected);

  const auto goodbye = MakePoll(OpGoodbye, nonce, time);
  // A goodbye differs from a keep-alive only in the opcode's low byte.
  expected[8] = 0x12;
  EXPECT_EQ(Bytes(goodbye.begin(), goodbye.end()), expected);
}

TEST(ArtNetPacketsTest, DmxPacketLayoutZeroesBeyondDataLength) {
  std::array<std::uint8_t, kPacketChannels> data{};
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i + 1);
  DmxPacket packet;
  packet.fill(0xEE);
  FillDmx(packet, data, 1, 256);
  Bytes expected = HeaderWith(0x65, 0x62);
  // Byte 14 holds the universe and bytes 16 and 17 hold the data length big-endian, so 256 is 0x01
  // 0x00; the data starts at byte 18.
  expected.insert(expected.end(), {0, 14, 0, 0, 1, 0, 0x01, 0x00});
  EXPECT_EQ(Bytes(packet.begin(), packet.begin() + 18), expected);
  EXPECT_EQ(packet[18], 1);
  EXPECT_EQ(packet[18 + 255], static_cast<std::uint8_t>(256));
  // The buffer was filled with 0xEE, so this shows FillDmx zeroes everything past the data length
  // rather than leaving it as it was.
  for (std::size_t i = 18 + 256; i < packet.size(); ++i) ASSERT_EQ(packet[i], 0) << i;

  FillDmx(packet, data, 0, 512);
  EXPECT_EQ(packet[14], 0);
  EXPECT_EQ(packet[16], 0x02);
  EXPECT_EQ(packet[17], 0x00);
  // 512 channels from byte 18 put the last one at byte 529.
  EXPECT_EQ(packet[529], data[511]);
}

TEST(ArtNetPacketsTest, DataLengthByModuleType) {
  // Type 1 gives 256 channels, types 2 and 3 give 512, and every other value, negative or very
  // large, falls back to 128.
  const std::pair<std::int32_t, std::size_t> cases[] = {{0, 128}, {1, 256},  {2, 512},         {3, 512},
                                                        {4, 128}, {-1, 128}, {0x7FFFFFFF, 128}};
  for (const auto& [type, length] : cases) EXPECT_EQ(DataLengthFor(type), length) << type;
}

TEST(ArtNetPacketsTest, KeepAliveReplyNeedsOpcodeZeroBytesAndLength) {
  const Bytes good = ShortReply(OpKeepAliveReply, 2, 77, 0xABCDEF01);
  const auto reply = ParseKeepAliveReply(good);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->moduleType, 2);
  EXPECT_EQ(reply->nonce, 77u);
  EXPECT_EQ(reply->timeWord, 0xABCDEF01u);

  // The identifier bytes are not checked, but byte 11 has to be zero, the opcode has to be the
  // reply opcode, and the length has to be exact.
  Bytes otherIdentifier = good;
  otherIdentifier[0] = 'X';
  EXPECT_TRUE(ParseKeepAliveReply(otherIdentifier));

  Bytes nonZero = good;
  nonZero[11] = 1;
  EXPECT_FALSE(ParseKeepAliveReply(nonZero));
  EXPECT_FALSE(ParseKeepAliveReply(ShortReply(OpBeat, 2, 77, 1)));
  Bytes longer = good;
  longer.push_back(0);
  EXPECT_FALSE(ParseKeepAliveReply(longer));

  EXPECT_TRUE(IsBeat(ShortReply(OpBeat, 0, 0, 0)));
  EXPECT_FALSE(IsBeat(good));
}

// Lengths from 29 to 240 inclusive are accepted.
TEST(ArtNetPacketsTest, NodeReplyLengthsAre29To240) {
  EXPECT_FALSE(IsNodeReplyLength(24));
  EXPECT_FALSE(IsNodeReplyLength(28));
  EXPECT_TRUE(IsNodeReplyLength(29));
  EXPECT_TRUE(IsNodeReplyLength(240));
  EXPECT_FALSE(IsNodeReplyLength(241));
}

}  // namespace
