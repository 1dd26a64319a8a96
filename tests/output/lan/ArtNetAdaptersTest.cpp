/*
 * Checks the helpers that turn an IPv4 address and prefix into a usable LAN adapter with its
 * broadcast address, the listing of the machine's adapters, and the conversion of IPv4 addresses
 * to and from dotted text.
 */
#include <gtest/gtest.h>

#include "output/ArtNetAdapters.h"

namespace {

TEST(ArtNetAdaptersTest, BroadcastFromPrefixAndExcludedRanges) {
  // The broadcast address is the address with all host bits set: /24 sets the low byte, 0x14
  // becomes 0xFF.
  const auto adapter = UsableAdapter(0xC0A80114, 24);  // 192.168.1.20/24
  ASSERT_TRUE(adapter);
  EXPECT_EQ(*adapter, (LanAdapter{"192.168.1.20", "192.168.1.255"}));
  EXPECT_EQ(UsableAdapter(0x0A010203, 8)->broadcast, "10.255.255.255");
  EXPECT_EQ(UsableAdapter(0xAC100505, 20)->broadcast, "172.16.15.255");
  EXPECT_EQ(UsableAdapter(0x0A000001, 32)->broadcast, "10.0.0.1");
  // Loopback is refused at any prefix, and so is 169.254.x.x, while 169.255.x.x is accepted.
  EXPECT_FALSE(UsableAdapter(0x7F000001, 8));
  EXPECT_FALSE(UsableAdapter(0x7F123456, 24));
  EXPECT_FALSE(UsableAdapter(0xA9FE0102, 16));
  EXPECT_TRUE(UsableAdapter(0xA9FF0102, 16));
}

TEST(ArtNetAdaptersTest, ListedAdaptersNeverIncludeLoopback) {
  for (const auto& adapter : ListAdapters()) EXPECT_NE(adapter.address.rfind("127.", 0), 0u) << adapter.address;
}

TEST(ArtNetAdaptersTest, Ipv4TextRoundTrip) {
  EXPECT_EQ(Ipv4Text(0x0A000007), "10.0.0.7");
  EXPECT_EQ(ParseIpv4("255.0.128.1"), 0xFF008001u);
  EXPECT_FALSE(ParseIpv4("1.2.3"));
}

}  // namespace
