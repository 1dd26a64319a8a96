/*
 * Runs AArtNet over real loopback sockets against ModulePeer, which plays the module. FindModule
 * takes a LanSearch through discovery and selection. The tests then check that DMX output waits
 * for the first keep-alive poll and that the module type is learned from the poll's echo. They
 * also check beat and goodbye packets and that an oversized datagram is dropped. Datagrams are
 * received off the test thread, so state is polled with eventually.
 */
#include <gtest/gtest.h>

#include "LanFixture.h"
#include "output/LanSearch.h"

namespace {

// Plays the module on 127.0.0.1 and records what reaches it.
struct ModulePeer {
  // Port 0 lets the system pick a free port; the fixture's AArtNet is pointed at it through
  // LocalPort.
  ArtNetSocket socket{"127.0.0.1", 0};
  std::array<std::uint8_t, 2048> buffer{};

  Bytes Next() {
    // Waits up to two seconds; a timeout gives an empty Bytes, which then fails the caller's size
    // checks instead of hanging.
    const auto got = socket.Receive(buffer, std::chrono::milliseconds(2000));
    if (!got) return {};
    // The length is clamped to the buffer size, so an oversized datagram cannot be read past the
    // buffer.
    return Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(got->length, buffer.size())));
  }
  void Reply(const Bytes& bytes, std::uint16_t port) { ASSERT_TRUE(socket.SendTo(kLoopback, port, bytes)); }
};

struct LoopbackTest : ::testing::Test {
  ModulePeer peer;
  FakeClock clock;
  // peer is declared before net, so its socket already exists and has a port when net's options
  // are built.
  AArtNet net{ArtNetOptions{"127.0.0.1", 0, peer.socket.LocalPort(), clock.source(),
                            [] {
                              return LanAdapters{{"127.0.0.1", "127.0.0.1"}};
                            },
                            true}};

  void FindModule() {
    LanSearch search(net);
    search.Show();
    const Bytes discovery = peer.Next();
    const auto expected = MakeDiscovery();
    // The search's discovery packet must match what MakeDiscovery builds, byte for byte.
    ASSERT_EQ(discovery, Bytes(expected.begin(), expected.end()));
    peer.Reply(NodeReply({127, 0, 0, 1}, "Loop module"), net.LocalPort());
    ASSERT_TRUE(eventually([&] { return net.Modules().size() == 1; }));
    Event decided = LanSearch::Event::None;
    // Ticks kDecideAt times, the count at which LanSearch reports its decision; with one module
    // that decision is Selected.
    for (int i = 0; i < LanSearch::kDecideAt; ++i) decided = search.Tick();
    ASSERT_EQ(decided, LanSearch::Event::Selected);
  }
  using Event = LanSearch::Event;
};

TEST_F(LoopbackTest, DiscoveryReplySelectsTheModuleWithItsAdapter) {
  ASSERT_TRUE(net.IsOpen());
  FindModule();
  const ArtNetDev current = net.CurrentModule();
  EXPECT_EQ(current.ip, "127.0.0.1");
  EXPECT_EQ(current.name, "Loop module");
  EXPECT_EQ(current.localAddress, "127.0.0.1");
}

TEST_F(LoopbackTest, FrameGoesOutAfterTheKeepAliveAndFollowsTheModuleType) {
  FindModule();
  DmxImage::Values frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7);
  for (int i = 0; i < 10; ++i) net.SendFrame(frame);
  net.SendDmx(std::span(frame).first<kPacketChannels>(), 0);  // the 21st call: poll, then DMX

  // The first datagram the peer sees is the poll, so the twenty earlier DMX calls put nothing on
  // the wire.
  const Bytes poll = peer.Next();
  ASSERT_EQ(poll.size(), kShortPacketSize);
  EXPECT_EQ(poll[8], 0x62);
  const Bytes first = peer.Next();
  ASSERT_EQ(first.size(), kDmxPacketSize);
  EXPECT_EQ(first[17], 128);
  EXPECT_EQ(first[18], frame[0]);

  ShortPacket sent{};
  std::copy(poll.begin(), poll.end(), sent.begin());
  // Echoing the poll with type 1 sets ModuleType, after which the DMX packet layout checked below
  // differs from the first one.
  peer.Reply(EchoOf(sent, 1), net.LocalPort());
  ASSERT_TRUE(eventually([&] { return net.ModuleType() == 1; }));

  net.SendDmx(std::span(frame).subspan<kPacketChannels, kPacketChannels>(), 1);
  const Bytes second = peer.Next();
  ASSERT_EQ(second.size(), kDmxPacketSize);
  EXPECT_EQ(second[14], 1);
  EXPECT_EQ(second[15], 0);
  EXPECT_EQ(second[16], 1);
  EXPECT_EQ(second[17], 0);
  // The 256 values from byte 18 on are the frame's second block, and every byte after them is
  // zero.
  EXPECT_TRUE(std::equal(second.begin() + 18, second.begin() + 18 + 256, frame.begin() + kPacketChannels));
  EXPECT_TRUE(std::all_of(second.begin() + 18 + 256, second.end(), [](auto b) { return b == 0; }));
}

TEST_F(LoopbackTest, BeatAndGoodbyeTravelTheSocket) {
  FindModule();
  peer.Reply(ShortReply(OpBeat, 0, 0, 0), net.LocalPort());
  EXPECT_TRUE(eventually([&] { return net.BeatEvent(); }));

  ASSERT_TRUE(net.SendGoodbye());
  const Bytes goodbye = peer.Next();
  ASSERT_EQ(goodbye.size(), kShortPacketSize);
  EXPECT_EQ(goodbye[8], 0x12);
  EXPECT_EQ(goodbye[9], 0x62);
  // The goodbye carries two little-endian words at offsets 16 and 20, and their XOR equals the
  // fake clock's current time.
  EXPECT_EQ(ReadLe32(goodbye, 16) ^ ReadLe32(goodbye, 20), *clock.now);
}

TEST_F(LoopbackTest, OversizedDatagramIsIgnoredOnTheSocket) {
  // The 3000-byte datagram must be dropped without blocking the valid reply after it, and only
  // that reply is recorded.
  peer.Reply(Bytes(3000, 0x41), net.LocalPort());
  peer.Reply(NodeReply({127, 0, 0, 1}, "after"), net.LocalPort());
  ASSERT_TRUE(eventually([&] { return net.Replies().size() == 1; }));
  EXPECT_EQ(net.Replies()[0].name, "after");
}

}  // namespace
