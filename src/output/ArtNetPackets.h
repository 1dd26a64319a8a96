#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Byte layouts of the module's UDP protocol. The packets borrow Art-Net's port and field
// layout but carry the module's own identifier and opcodes.

inline constexpr std::uint16_t kArtNetPort = 6454;
// Channels carried by one DMX packet: one universe.
inline constexpr std::size_t kPacketChannels = 512;
inline constexpr std::size_t kDmxPacketSize = 18 + kPacketChannels;
inline constexpr std::size_t kShortPacketSize = 24;
inline constexpr std::size_t kDiscoverySize = 14;
inline constexpr std::size_t kNodeReplySize = 240;

inline constexpr std::array<std::uint8_t, 8> kArtNetIdentifier = {'D', 'R', 'N', '-', 'Q', 'V', '9', 0};

enum ArtNetOpcode : std::uint16_t {
  OpGoodbye = 0x6212,
  OpKeepAlive = 0x6262,
  OpKeepAliveReply = 0x6263,
  OpDiscovery = 0x6264,
  OpDmx = 0x6265,
  OpBeat = 0x6266,
};

using ShortPacket = std::array<std::uint8_t, kShortPacketSize>;
using DmxPacket = std::array<std::uint8_t, kDmxPacketSize>;
using DiscoveryPacket = std::array<std::uint8_t, kDiscoverySize>;

DiscoveryPacket MakeDiscovery();
// The keep-alive and the goodbye share this layout; the time word is the send time xor nonce.
ShortPacket MakePoll(std::uint16_t opcode, std::uint32_t nonce, std::uint32_t sendTimeMs);
// Channels beyond `length` are zeroed so nothing of an earlier frame leaks out.
void FillDmx(DmxPacket& packet, std::span<const std::uint8_t, kPacketChannels> data, std::uint16_t universe,
             std::size_t length);
std::size_t DataLengthFor(std::int32_t moduleType);

struct KeepAliveReply {
  std::int32_t moduleType = 0;
  std::uint32_t nonce = 0;
  std::uint32_t timeWord = 0;
};

std::optional<KeepAliveReply> ParseKeepAliveReply(std::span<const std::uint8_t> datagram);
bool IsBeat(std::span<const std::uint8_t> datagram);
bool IsNodeReplyLength(std::size_t length);

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t at);
