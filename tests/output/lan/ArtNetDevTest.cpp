/*
 * Checks how ParseNodeReply turns a node-reply datagram into an ArtNetDev. The IP address comes
 * from bytes 10 to 13 and the name from byte 26 on. The local adapter is the one whose broadcast
 * covers the node. The reply buffer holds the datagram followed by zeros. BroadcastCovers compares
 * the two addresses one byte at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LanFixture.h"
#include "output/ArtNetDev.h"

namespace {

TEST(ArtNetDevTest, NodeReplyGivesAddressNameAndZeroFilledRaw) {
  const LanAdapters adapters = {{"192.168.1.20", "192.168.1.255"}, {"10.1.2.3", "10.255.255.255"}};
  const Bytes datagram = NodeReply({10, 0, 0, 7}, "Stage\xC3\xA9", 40);
  const ArtNetDev dev = ParseNodeReply(datagram, adapters);
  EXPECT_EQ(dev.ip, "10.0.0.7");
  EXPECT_EQ(dev.name, "Stage\xC3\xA9");
  EXPECT_EQ(dev.reserved, 0);
  EXPECT_EQ(dev.localAddress, "10.1.2.3");
  EXPECT_EQ(dev.broadcastAddress, "10.255.255.255");
  EXPECT_TRUE(std::equal(datagram.begin(), datagram.end(), dev.reply.begin()));
  EXPECT_TRUE(std::all_of(dev.reply.begin() + 40, dev.reply.end(), [](auto b) { return b == 0; }));
}

TEST(ArtNetDevTest, UnmatchedModuleHasNoAdapterAndUnterminatedNameEndsWithDatagram) {
  Bytes datagram = NodeReply({10, 0, 0, 7}, "", 30);
  // A 30-byte datagram holds only bytes 26 to 29 of the name, with no zero byte to end it, so the
  // name is those four bytes.
  datagram[26] = 'A';
  datagram[29] = 'B';
  datagram[27] = datagram[28] = 'x';
  const ArtNetDev dev = ParseNodeReply(datagram, {{"192.168.1.20", "192.168.1.255"}});
  EXPECT_EQ(dev.name, "AxxB");
  EXPECT_EQ(dev.localAddress, "");
  EXPECT_EQ(dev.broadcastAddress, "");
}

TEST(ArtNetDevTest, BroadcastCoversByteWise) {
  struct Case {
    const char* broadcast;
    const char* ip;
    bool covers;
  };
  // A 255 byte matches any byte, and every other byte has to be equal: .127 against .9 fails. Text
  // that does not parse covers nothing.
  const Case cases[] = {{"10.255.255.255", "10.0.0.7", true},   {"192.168.1.255", "10.0.0.7", false},
                        {"192.168.1.255", "192.168.1.9", true}, {"192.168.1.127", "192.168.1.9", false},
                        {"255.255.255.255", "1.2.3.4", true},   {"garbage", "1.2.3.4", false}};
  for (const auto& c : cases) EXPECT_EQ(BroadcastCovers(c.broadcast, c.ip), c.covers) << c.broadcast << " " << c.ip;
}

}  // namespace
