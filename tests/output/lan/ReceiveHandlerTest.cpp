/*
 * Feeds AArtNet::OnDatagram directly through LanRig and uses before-and-after snapshots to check
 * which parts of the receive state a datagram may change. The cases cover random bytes of every
 * length, sent both from the selected module and from a stranger, and duplicate node replies. They
 * also check that a module is matched to the first adapter whose broadcast range covers it. Beats
 * count and keep-alive echoes are accepted only from the selected module.
 */
#include <gtest/gtest.h>

#include <random>

#include "LanFixture.h"

namespace {

constexpr std::uint32_t kStranger = 0x7F000002;

// Every field OnDatagram could touch, compared as a whole through the defaulted ==.
struct Snapshot {
  std::size_t replies;
  std::size_t modules;
  std::int32_t type;
  int unanswered;
  bool beat;
  ShortPacket lastShort;
  int state;

  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const AArtNet& net) {
  return {net.Replies().size(), net.Modules().size(), net.ModuleType(), net.UnansweredPolls(),
          net.BeatEvent(),      net.LastShortReply(), net.State()};
}

TEST(ReceiveHandlerTest, RandomDatagramsOfEveryLengthChangeOnlyWhatTheirLengthAllows) {
  LanRig rig;
  rig.SelectLoopbackModule();
  // SendUntilPoll leaves one poll outstanding, so the snapshots also show whether random bytes are
  // taken as its echo.
  rig.SendUntilPoll();
  std::mt19937 random(5);
  for (std::uint32_t sender : {kLoopback, kStranger}) {
    for (std::size_t length = 0; length <= 600; ++length) {
      Bytes datagram(length);
      for (auto& byte : datagram) byte = static_cast<std::uint8_t>(random());
      const Snapshot before = Take(rig.net);
      rig.net.OnDatagram(datagram, sender);
      Snapshot after = Take(rig.net);
      // A node-reply length always adds a reply, even from noise. Whether it also adds a module is
      // not fixed, so both counts are masked before comparing.
      if (IsNodeReplyLength(length)) {
        EXPECT_EQ(after.replies, before.replies + 1) << length;
        after.replies = before.replies;
        after.modules = before.modules;
      }
      // A short packet from the selected module may become the last short reply. Only that field
      // is masked, so type, unanswered polls, beat and state must stay unchanged for these seeded
      // bytes.
      if (length == kShortPacketSize && sender == kLoopback) after.lastShort = before.lastShort;
      EXPECT_EQ(after, before) << "length " << length << " sender " << sender;
    }
  }
  EXPECT_EQ(rig.net.State(), StateSelected);
}

TEST(ReceiveHandlerTest, SameAddressTwiceGivesOneModuleAndTwoReplies) {
  LanRig rig;
  rig.net.OnDatagram(NodeReply({10, 0, 0, 7}, "first"), kStranger);
  rig.net.OnDatagram(NodeReply({10, 0, 0, 7}, "second"), kStranger);
  rig.net.OnDatagram(NodeReply({10, 0, 0, 8}, "other"), kStranger);
  const auto modules = rig.net.Modules();
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].name, "first");
  EXPECT_EQ(modules[1].ip, "10.0.0.8");
  EXPECT_EQ(rig.net.Replies().size(), 3u);
}

TEST(ReceiveHandlerTest, LocalAddressComesFromTheFirstCoveringAdapter) {
  LanRig rig(false,
             {{"192.168.1.20", "192.168.1.255"}, {"10.1.2.3", "10.255.255.255"}, {"10.9.9.9", "10.255.255.255"}});
  rig.net.ListAdapters();
  rig.net.OnDatagram(NodeReply({10, 0, 0, 7}, "a"), kStranger);
  rig.net.OnDatagram(NodeReply({10, 0, 0, 9}, "b"), kStranger);
  rig.net.OnDatagram(NodeReply({172, 16, 0, 1}, "c"), kStranger);
  const auto modules = rig.net.Modules();
  ASSERT_EQ(modules.size(), 3u);
  EXPECT_EQ(modules[0].localAddress, "10.1.2.3");
  EXPECT_EQ(modules[2].localAddress, "");
  // The adapter serving two modules appears once, and adapters without modules are left out.
  EXPECT_EQ(rig.net.AdaptersWithModules(), (LanAdapters{{"10.1.2.3", "10.255.255.255"}}));
}

TEST(ReceiveHandlerTest, BeatCountsOnlyFromTheSelectedModule) {
  LanRig rig;
  const Bytes beat = ShortReply(OpBeat, 0, 0, 0);
  rig.net.OnDatagram(beat, kLoopback);
  EXPECT_FALSE(rig.net.BeatEvent()) << "no module selected yet";
  rig.SelectLoopbackModule();
  rig.net.OnDatagram(beat, kStranger);
  EXPECT_FALSE(rig.net.BeatEvent());
  rig.net.OnDatagram(beat, kLoopback);
  // TakeBeat returns the pending beat and clears it, which the next line checks.
  EXPECT_TRUE(rig.net.TakeBeat());
  EXPECT_FALSE(rig.net.BeatEvent());
  Bytes notBeat = beat;
  // Changing byte 10 makes the packet no longer count as a beat.
  notBeat[10] = 1;
  rig.net.OnDatagram(notBeat, kLoopback);
  EXPECT_FALSE(rig.net.BeatEvent());
}

TEST(ReceiveHandlerTest, KeepAliveReplyFromAnotherAddressIsIgnored) {
  LanRig rig;
  rig.SelectLoopbackModule();
  rig.SendUntilPoll();
  rig.net.OnDatagram(EchoOf(rig.net.KeepAlivePacket(), 2), kStranger);
  // The poll still counts as unanswered, and the stranger's echo changed neither the type nor the
  // last short reply.
  EXPECT_EQ(rig.net.UnansweredPolls(), 1);
  EXPECT_EQ(rig.net.ModuleType(), 0);
  EXPECT_EQ(rig.net.LastShortReply(), ShortPacket{});
  const Bytes echo = EchoOf(rig.net.KeepAlivePacket(), 2);
  rig.net.OnDatagram(echo, kLoopback);
  EXPECT_EQ(rig.net.UnansweredPolls(), 0);
  EXPECT_EQ(rig.net.ModuleType(), 2);
  const auto last = rig.net.LastShortReply();
  // The whole echo is kept as the last short reply, and its type value 2 becomes ModuleType.
  EXPECT_TRUE(std::equal(echo.begin(), echo.end(), last.begin()));
}

}  // namespace
