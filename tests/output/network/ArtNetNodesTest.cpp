/*
 * Checks Art-Net node discovery: ParseArtPollReply turning an ArtPollReply into an ArtNetNode,
 * NodeLine printing one, and FindArtNetNodes polling over loopback. artPollReply builds replies at
 * the protocol's byte offsets, and FakeNode answers polls from its own thread. sendJunk floods the
 * poller with near-miss packets, so only the genuine node should be listed. The search tests need
 * EnterPrivateNetwork and are skipped without it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PrivateNetwork.h"
#include "TestFrames.h"
#include "common/TextCodec.h"
#include "output/ArtNet4Packets.h"
#include "output/ArtNetNodes.h"
#include "output/ArtNetSocket.h"

namespace {

using namespace std::chrono_literals;

struct Port {
  std::uint8_t type;
  std::uint8_t swOut;
};

// The defaults describe the rack that kRack expects; length can cut the packet short or pad it
// with zeros.
struct ReplyFields {
  std::array<std::uint8_t, 4> ip = {127, 0, 0, 2};
  std::string shortName = "Dimmer Rack";
  std::uint8_t net = 0x12;
  std::uint8_t sub = 0x3;
  std::vector<Port> ports = {{0x80, 0}, {0x40, 1}, {0xC0, 2}, {0x85, 3}};
  std::uint8_t bindIndex = 1;
  std::size_t length = 239;
};

// An ArtPollReply laid out by its offsets in the Art-Net 4 text.
Bytes artPollReply(const ReplyFields& fields) {
  // The packet is always built at full size and cut only afterwards, so a short length gives a
  // truncated reply and every write stays in bounds.
  Bytes bytes(std::max<std::size_t>(fields.length, 239), 0);
  const std::string id = "Art-Net";
  std::copy(id.begin(), id.end(), bytes.begin());
  bytes[8] = 0x00;
  // The opcode is stored low byte first, giving 0x2100; bytes 14 and 15 hold port 0x1936 (6454),
  // also low byte first.
  bytes[9] = 0x21;
  std::copy(fields.ip.begin(), fields.ip.end(), bytes.begin() + 10);
  bytes[14] = 0x36;
  bytes[15] = 0x19;
  bytes[18] = fields.net;
  bytes[19] = fields.sub;
  std::copy(fields.shortName.begin(), fields.shortName.end(), bytes.begin() + 26);
  // The port count written is the list's size even when it is above four, but only four port slots
  // are filled.
  bytes[173] = static_cast<std::uint8_t>(fields.ports.size());
  for (std::size_t i = 0; i < fields.ports.size() && i < 4; ++i) {
    bytes[174 + i] = fields.ports[i].type;
    bytes[190 + i] = fields.ports[i].swOut;
  }
  bytes[211] = fields.bindIndex;
  bytes.resize(fields.length);
  return bytes;
}

// From the default fields, net 0x12 and sub 0x3 give 0x123, and each output port appends its
// swOut. Ports 0, 2 and 3 therefore give 0x1230, 0x1232 and 0x1233, while port 1 is input-only
// (0x40) and has no universe.
const ArtNetNode kRack{0x7F000002, "Dimmer Rack", {0x1230, 0x1232, 0x1233}};

TEST(ArtNetNodesTest, AReplyGivesAddressNameAndTheUniversesOfItsOutputPorts) {
  EXPECT_EQ(ParseArtPollReply(artPollReply({})), kRack);

  ReplyFields wide;
  wide.shortName = std::string(18, 'N');
  wide.net = 0xFF;
  wide.sub = 0xFF;
  wide.ports = {{0x80, 0xFF}, {0x80, 0x00}, {0x80, 0x01}, {0x80, 0x02}, {0x80, 0x03}};
  // Net 0xFF keeps 7 bits (0x7F) and sub 0xFF keeps 4 bits (0xF). So swOut 0xFF gives 0x7FFF,
  // swOut 0x00 gives 0x7FF0, and the fifth port is dropped.
  EXPECT_EQ(ParseArtPollReply(artPollReply(wide)),
            (ArtNetNode{0x7F000002, std::string(18, 'N'), {0x7FFF, 0x7FF0, 0x7FF1, 0x7FF2}}))
      << "an unterminated name, bits beyond the port address, at most four ports";
}

TEST(ArtNetNodesTest, EveryLengthOfAReplyIsSafeAndOnlyWholeRepliesCount) {
  const Bytes whole = artPollReply({.length = 700});
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    const auto node = ParseArtPollReply(std::span(whole.data(), length));
    // 207 bytes is the shortest reply accepted; every longer one, up to 700 bytes with zero
    // padding, gives the same node.
    if (length < 207)
      EXPECT_EQ(node, std::nullopt) << length;
    else
      EXPECT_EQ(node, kRack) << length;
  }
}

TEST(ArtNetNodesTest, OtherPacketsAndRandomBytesOfEveryLengthAreNoReply) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  const Bytes valid = artPollReply({});
  std::vector<std::pair<const char*, Bytes>> others;
  Bytes moduleId = valid;
  // Copies the eight bytes of this string, terminator included, over the Art-Net identifier.
  std::copy_n("DRN-QV9", 8, moduleId.begin());
  others.emplace_back("the module's own identifier", moduleId);
  Bytes lowerCase = valid;
  lowerCase[0] = 'a';
  others.emplace_back("a different identifier", lowerCase);
  // 0x0021 is the reply's opcode with its bytes swapped, so the parser must check byte order and
  // not just the two values.
  for (const std::uint16_t opcode : {kArtPollOpcode, kArtDmxOpcode, std::uint16_t{0x0021}}) {
    Bytes other = valid;
    other[8] = static_cast<std::uint8_t>(opcode & 0xFF);
    other[9] = static_cast<std::uint8_t>(opcode >> 8);
    others.emplace_back("another opcode", other);
  }
  for (const auto& [what, packet] : others) EXPECT_EQ(ParseArtPollReply(packet), std::nullopt) << what;

  for (std::size_t length = 0; length <= 700; ++length) {
    Bytes noise(length);
    for (auto& b : noise) b = static_cast<std::uint8_t>(byte(random));
    EXPECT_EQ(ParseArtPollReply(noise), std::nullopt) << length;
    // Behind a genuine header, noise must still give a sane node.
    std::copy_n(valid.begin(), std::min<std::size_t>(10, length), noise.begin());
    const auto node = ParseArtPollReply(noise);
    ASSERT_EQ(node.has_value(), length >= 207) << length;
    if (!node) continue;
    EXPECT_TRUE(isValidUtf8(node->shortName));
    EXPECT_EQ(node->shortName.find_first_of("\r\n\t"), std::string::npos);
    EXPECT_LE(node->universes.size(), 4u);
    for (const std::uint16_t universe : node->universes) EXPECT_LE(universe, 0x7FFF);
  }
}

// A reply has no protocol version: its first bytes after the opcode are the node's address,
// which must not be mistaken for an old version.
TEST(ArtNetNodesTest, AnAddressThatLooksLikeAnOldVersionIsStillAReply) {
  const auto node = ParseArtPollReply(artPollReply({.ip = {0, 13, 1, 2}}));
  ASSERT_TRUE(node);
  // Bytes 10 to 13 are read as a big-endian address: 0, 13, 1, 2 gives 0x000D0102.
  EXPECT_EQ(node->address, 0x000D0102u);
}

TEST(ArtNetNodesTest, NodeLinesQuoteANameOnlyWhereItWouldNotReadApart) {
  // A plain name stays bare, while a space or an empty name brings quotes. Inside quotes, a quote
  // or backslash is escaped with a backslash, and a node without universes ends after its name.
  const std::pair<ArtNetNode, std::string_view> cases[] = {
      {{0x0A000005, "Rack-1", {0, 1, 32767}}, "artnet 10.0.0.5 Rack-1 0 1 32767"},
      {{0x0A000005, "Stage Left", {4}}, "artnet 10.0.0.5 \"Stage Left\" 4"},
      {{0x0A000005, "", {4}}, "artnet 10.0.0.5 \"\" 4"},
      {{0x0A000005, "say \"hi\\", {}}, "artnet 10.0.0.5 \"say \\\"hi\\\\\""},
  };
  for (const auto& [node, line] : cases) EXPECT_EQ(NodeLine(node), line);
}

// A node on loopback: it takes polls sent to 127.255.255.255 and answers from 127.0.0.2, its first
// group of ports both to the poller and by broadcast, its second by broadcast only.
class FakeNode {
 public:
  // The thread starts in the initializer list but is declared last, so the sockets and stop flag
  // it uses are built before it runs.
  FakeNode() : thread_([this] { Run(); }) {}
  ~FakeNode() { Finish(); }

  bool Ready() const { return polls_.IsOpen() && replies_.IsOpen(); }
  // Stops answering; the last poll it took.
  Bytes Finish() {
    // Run checks stop_ after each receive, which waits at most 10 ms, so the join returns soon.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return lastPoll_;
  }

 private:
  void Run() {
    std::array<std::uint8_t, 1024> buffer{};
    while (!stop_) {
      const auto received = polls_.Receive(buffer, 10ms);
      // Anything that is not an ArtPoll is ignored and not recorded.
      if (!received || !IsArtNetPacket(std::span(buffer.data(), received->length), kArtPollOpcode)) continue;
      lastPoll_.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(received->length));
      const Bytes first = artPollReply({});
      replies_.SendTo(received->sender, kArtNetPort, first);
      replies_.SendTo(0x7FFFFFFF, kArtNetPort, first);
      // The second group, ports 4 and 5 under bind index 2, goes only by broadcast and must be
      // merged into the same node.
      replies_.SendTo(0x7FFFFFFF, kArtNetPort, artPollReply({.ports = {{0x80, 4}, {0x80, 5}}, .bindIndex = 2}));
    }
  }

  ArtNetSocket polls_{"127.255.255.255", kArtNetPort};
  ArtNetSocket replies_{"127.0.0.2", kArtNetPort};
  std::atomic<bool> stop_{false};
  Bytes lastPoll_;
  std::thread thread_;
};

// Truncated replies of another node, then random bytes, one datagram of each length 0-700.
void sendJunk() {
  const ArtNetSocket sender("127.0.0.3", 0);
  const Bytes other = artPollReply({.ip = {10, 1, 2, 3}});
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (std::size_t length = 0; length <= 700; ++length) {
    // Head keeps at most the other reply's length, so longer junk is padded with random bytes.
    Bytes junk = Head(other, length);
    while (junk.size() < length) junk.push_back(static_cast<std::uint8_t>(byte(random)));
    if (length >= 207) junk[0] = 'X';
    sender.SendTo(0x7F000001, kArtNetPort, junk);
    // A short pause every 25 datagrams spreads the junk over the search.
    if (length % 25 == 0) std::this_thread::sleep_for(2ms);
  }
}

class ArtNetNodeSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!EnterPrivateNetwork(why)) GTEST_SKIP() << why;
  }
};

TEST_F(ArtNetNodeSearchTest, OnlyTheNodeThatAnsweredIsListedOnceWithEveryPortGroup) {
  FakeNode node;
  ASSERT_TRUE(node.Ready());
  std::thread junk([] {
    // The junk starts 100 ms in, inside the one-second search window.
    std::this_thread::sleep_for(100ms);
    sendJunk();
  });
  const auto nodes = FindArtNetNodes({{"127.0.0.1", "127.255.255.255"}}, 1000ms);
  junk.join();
  // One node carries the universes of both groups; 0x1234 and 0x1235 come from the broadcast-only
  // group.
  EXPECT_EQ(nodes, (std::vector<ArtNetNode>{{0x7F000002, "Dimmer Rack", {0x1230, 0x1232, 0x1233, 0x1234, 0x1235}}}));
  EXPECT_EQ(node.Finish(),
            (Bytes{'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20, 0, 14, 0x00, 0x10, 0, 0, 0, 0, 0, 0, 0, 0}))
      << "a plain ArtPoll of protocol 14";
}

TEST_F(ArtNetNodeSearchTest, WithoutAnAdapterNothingIsPolledOrWaitedFor) {
  FakeNode node;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(FindArtNetNodes({}, 2000ms).empty());
  // With no adapter the search returns at once, well under the 2 s timeout, and no poll reaches
  // the node.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1000ms);
  EXPECT_TRUE(node.Finish().empty());
}

}  // namespace
