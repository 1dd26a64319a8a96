/*
 * Drives AArtNet through LanRig with a fake clock to check the keep-alive cycle. A poll goes out
 * with every kPollEvery-th DMX send, and an echoed reply within half a second clears the
 * unanswered count and sets the module type. The module type decides the data length. Six
 * unanswered polls stop the output until a reply arrives, and it resumes only at the next poll.
 */
#include <gtest/gtest.h>

#include "LanFixture.h"

namespace {

// The data length sits big-endian at bytes 16 and 17 of the DMX packet.
std::size_t SentLength(const AArtNet& net) {
  const auto& packet = net.DmxPacketBuffer();
  return static_cast<std::size_t>(packet[16]) << 8 | packet[17];
}

struct KeepAliveTest : ::testing::Test {
  LanRig rig;
  void SetUp() override { rig.SelectLoopbackModule(); }
  // Moves the fake clock forward, then delivers the echo of the last poll as if it came from the
  // loopback module.
  void Answer(std::uint32_t type, std::uint32_t delayMs = 10) {
    rig.clock.advance(delayMs);
    rig.net.OnDatagram(EchoOf(rig.net.KeepAlivePacket(), type), kLoopback);
  }
};

TEST_F(KeepAliveTest, NothingIsSentBeforeAModuleIsSelected) {
  LanRig unselected;  // the fixture's rig has its module selected already
  EXPECT_FALSE(unselected.SendUntilPoll());
  EXPECT_EQ(unselected.net.UnansweredPolls(), 0);
  EXPECT_FALSE(unselected.net.SendGoodbye());
}

TEST_F(KeepAliveTest, FirstDmxLeavesWithTheFirstPollAt128Channels) {
  for (int i = 1; i < AArtNet::kPollEvery; ++i) ASSERT_FALSE(rig.Send()) << i;
  EXPECT_FALSE(rig.net.LanOutputActive());
  // The clock moves so the poll's time word can be checked against a value other than the start
  // value of 1000.
  rig.clock.advance(1234);
  EXPECT_TRUE(rig.Send());
  EXPECT_TRUE(rig.net.LanOutputActive());
  EXPECT_EQ(rig.net.UnansweredPolls(), 1);
  EXPECT_EQ(SentLength(rig.net), 128u);

  const auto& poll = rig.net.KeepAlivePacket();
  EXPECT_EQ(poll[8], 0x62);
  EXPECT_EQ(poll[9], 0x62);
  EXPECT_LE(ReadLe32(poll, 16), 999'999'999u);
  // The time word XOR the nonce gives back the clock: 1000 + 1234 = 2234.
  EXPECT_EQ(ReadLe32(poll, 16) ^ ReadLe32(poll, 20), *rig.clock.now);
}

TEST_F(KeepAliveTest, ModuleTypeFromAValidReplySetsTheDataLength) {
  rig.SendUntilPoll();
  Answer(1);
  EXPECT_EQ(rig.net.UnansweredPolls(), 0);
  EXPECT_TRUE(rig.Send());
  EXPECT_EQ(SentLength(rig.net), 256u);
  rig.SendUntilPoll();
  Answer(3);
  EXPECT_TRUE(rig.Send(1));
  EXPECT_EQ(SentLength(rig.net), 512u);
  EXPECT_EQ(rig.net.DmxPacketBuffer()[14], 1);
}

TEST_F(KeepAliveTest, RepliesCountOnlyWithinHalfASecond) {
  // A reply counts only if it arrives less than 500 ms after the poll; a late reply leaves the
  // count where it was.
  const std::pair<std::uint32_t, bool> cases[] = {{0, true}, {499, true}, {500, false}, {600, false}};
  for (const auto& [delay, counts] : cases) {
    rig.SendUntilPoll();
    const int before = rig.net.UnansweredPolls();
    Answer(2, delay);
    EXPECT_EQ(rig.net.UnansweredPolls(), counts ? 0 : before) << delay;
  }
}

TEST_F(KeepAliveTest, OutputStopsAfterSixUnansweredPollsAndResumesAtThePollAfterAReply) {
  for (int poll = 1; poll <= 5; ++poll) EXPECT_TRUE(rig.SendUntilPoll()) << poll;
  EXPECT_FALSE(rig.SendUntilPoll());
  EXPECT_EQ(rig.net.UnansweredPolls(), 6);
  EXPECT_FALSE(rig.net.LanOutputActive());
  // This send is the first of the next cycle; together with 780, the loop and 782 it makes
  // kPollEvery sends, and only the last of them carries a poll.
  EXPECT_FALSE(rig.Send());

  Answer(2);
  EXPECT_FALSE(rig.Send()) << "output waits for the next poll";
  for (int i = 3; i < AArtNet::kPollEvery; ++i) ASSERT_FALSE(rig.Send()) << i;
  EXPECT_TRUE(rig.Send());
  EXPECT_TRUE(rig.net.LanOutputActive());
  // The reply declared module type 2, so the data length is 512.
  EXPECT_EQ(SentLength(rig.net), 512u);
}

TEST_F(KeepAliveTest, BadUniverseIsRefusedWithoutAdvancingThePoll) {
  // Universe 2 is refused on every call, and the poll count never advances, across three full
  // cycles.
  for (int i = 0; i < 3 * AArtNet::kPollEvery; ++i) EXPECT_FALSE(rig.Send(2));
  EXPECT_EQ(rig.net.UnansweredPolls(), 0);
}

}  // namespace
