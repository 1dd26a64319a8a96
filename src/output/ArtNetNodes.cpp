#include "output/ArtNetNodes.h"

#include <algorithm>
#include <array>

#include "common/TextCodec.h"
#include "output/ArtNet4Packets.h"
#include "output/ArtNetSocket.h"

namespace {

using Datagram = std::span<const std::uint8_t>;
using SteadyClock = std::chrono::steady_clock;

// A node answers a poll with one reply per group of up to four ports, each with its own bind
// index; the same group heard twice (broadcast and unicast, or through two adapters) counts once.
struct HeardNode {
  ArtNetNode node;
  std::vector<std::uint8_t> bindIndexes;
};

std::uint32_t readAddress(Datagram reply) {
  return static_cast<std::uint32_t>(reply[kReplyAddressAt]) << 24 |
         static_cast<std::uint32_t>(reply[kReplyAddressAt + 1]) << 16 |
         static_cast<std::uint32_t>(reply[kReplyAddressAt + 2]) << 8 | reply[kReplyAddressAt + 3];
}

// Up to the first zero byte, as valid UTF-8 without control characters.
std::string readShortName(Datagram reply) {
  const auto field = reply.subspan(kReplyShortNameAt, kReplyShortNameSize);
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  std::string name = validUtf8(std::string(field.begin(), end));
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c >= 0 && c < ' '; }, ' ');
  return name;
}

std::vector<std::uint16_t> readOutputUniverses(Datagram reply) {
  const auto ports = std::min<std::size_t>(reply[kReplyNumPortsAt + 1], kReplyPorts);
  const auto high =
      static_cast<std::uint16_t>((reply[kReplyNetSwitchAt] & 0x7F) << 8 | (reply[kReplySubSwitchAt] & 0x0F) << 4);
  std::vector<std::uint16_t> universes;
  for (std::size_t port = 0; port < ports; ++port)
    if ((reply[kReplyPortTypesAt + port] & kPortOutputs) != 0)
      universes.push_back(static_cast<std::uint16_t>(high | (reply[kReplySwOutAt + port] & 0x0F)));
  return universes;
}

std::uint8_t bindIndexOf(Datagram reply) { return reply.size() > kReplyBindIndexAt ? reply[kReplyBindIndexAt] : 0; }

void merge(std::vector<HeardNode>& heard, Datagram reply, const ArtNetNode& node) {
  const auto known = std::find_if(heard.begin(), heard.end(),
                                  [&node](const HeardNode& entry) { return entry.node.address == node.address; });
  if (known == heard.end()) {
    heard.push_back({node, {bindIndexOf(reply)}});
    return;
  }
  auto& indexes = known->bindIndexes;
  if (std::find(indexes.begin(), indexes.end(), bindIndexOf(reply)) != indexes.end()) return;
  indexes.push_back(bindIndexOf(reply));
  auto& universes = known->node.universes;
  universes.insert(universes.end(), node.universes.begin(), node.universes.end());
}

void pollEveryAdapter(const ArtNetSocket& socket, const LanAdapters& adapters) {
  const ArtPollPacket poll = MakeArtPoll();
  for (const LanAdapter& adapter : adapters)
    if (const auto broadcast = ParseIpv4(adapter.broadcast)) socket.SendTo(*broadcast, kArtNetPort, poll);
}

bool needsQuotes(std::string_view name) {
  return name.empty() || name.find_first_of(" \"\\") != std::string_view::npos;
}

// A name with a space, quote or backslash is quoted, its quotes and backslashes escaped, so the
// universes that follow always read apart from it.
std::string nameField(std::string_view name) {
  if (!needsQuotes(name)) return std::string(name);
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::vector<ArtNetNode> FindArtNetNodes(const LanAdapters& adapters, std::chrono::milliseconds wait) {
  const ArtNetSocket socket("0.0.0.0", kArtNetPort);
  if (!socket.IsOpen() || adapters.empty()) return {};
  pollEveryAdapter(socket, adapters);
  std::vector<HeardNode> heard;
  std::array<std::uint8_t, 1024> buffer{};
  const auto deadline = SteadyClock::now() + wait;
  for (auto now = SteadyClock::now(); now < deadline; now = SteadyClock::now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    const auto received = socket.Receive(buffer, left);
    if (!received) continue;
    const Datagram datagram(buffer.data(), std::min(received->length, buffer.size()));
    if (const auto node = ParseArtPollReply(datagram)) merge(heard, datagram, *node);
  }
  std::vector<ArtNetNode> nodes;
  for (HeardNode& entry : heard) nodes.push_back(std::move(entry.node));
  return nodes;
}

// The reply carries no protocol version (bytes 10-13 hold the node's address), so its identifier,
// opcode and length are what make it an Art-Net reply.
std::optional<ArtNetNode> ParseArtPollReply(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < kArtPollReplyMinimum || !IsArtNetPacket(datagram, kArtPollReplyOpcode)) return std::nullopt;
  return ArtNetNode{readAddress(datagram), readShortName(datagram), readOutputUniverses(datagram)};
}

std::string NodeLine(const ArtNetNode& node) {
  std::string line = "artnet " + Ipv4Text(node.address) + " " + nameField(node.shortName);
  for (const std::uint16_t universe : node.universes) line += " " + std::to_string(universe);
  return line;
}
