/*
 * Writes and reads the module's packets. Each starts with the 8-byte identifier and a
 * little-endian opcode at byte 8, and words are little-endian except the big-endian DMX length.
 * Incoming short packets are recognised by their exact size and opcode.
 */
#include "output/ArtNetPackets.h"

#include <algorithm>

namespace {

void WriteLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void WriteHeader(std::span<std::uint8_t> bytes, std::uint16_t opcode) {
  std::ranges::copy(kArtNetIdentifier, bytes.begin());
  WriteLe16(bytes, 8, opcode);
}

// Replies are matched by opcode and the two zero bytes only; the identifier is not examined.
bool IsShortOf(std::span<const std::uint8_t> datagram, std::uint16_t opcode) {
  return datagram.size() == kShortPacketSize && datagram[8] == (opcode & 0xFF) && datagram[9] == (opcode >> 8) &&
         datagram[10] == 0 && datagram[11] == 0;
}

}  // namespace

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

DiscoveryPacket MakeDiscovery() {
  DiscoveryPacket packet{};
  WriteHeader(packet, OpDiscovery);
  packet[10] = 0x04;
  return packet;
}

ShortPacket MakePoll(std::uint16_t opcode, std::uint32_t nonce, std::uint32_t sendTimeMs) {
  ShortPacket packet{};
  WriteHeader(packet, opcode);
  // Bytes 12-15 hold 1, bytes 16-19 the nonce and bytes 20-23 the send time xor nonce; for
  // example, nonce 0x0F and time 0xFF give 0xF0.
  WriteLe32(packet, 12, 1);
  WriteLe32(packet, 16, nonce);
  WriteLe32(packet, 20, sendTimeMs ^ nonce);
  return packet;
}

void FillDmx(DmxPacket& packet, std::span<const std::uint8_t, kPacketChannels> data, std::uint16_t universe,
             std::size_t length) {
  // The length is clamped to 512, and the whole packet is cleared before it is written.
  length = std::min(length, kPacketChannels);
  packet.fill(0);
  WriteHeader(packet, OpDmx);
  packet[11] = 14;
  WriteLe16(packet, 14, universe);
  // The length goes high byte first: 300 becomes 0x01 at byte 16 and 0x2C at byte 17.
  packet[16] = static_cast<std::uint8_t>(length >> 8);
  packet[17] = static_cast<std::uint8_t>(length & 0xFF);
  std::copy_n(data.begin(), length, packet.begin() + 18);
}

std::size_t DataLengthFor(std::int32_t moduleType) {
  // Type 1 gives 256 channels, types 2 and 3 give 512, and any other value gives 128.
  switch (moduleType) {
    case 1:
      return 256;
    case 2:
    case 3:
      return 512;
    default:
      return 128;
  }
}

std::optional<KeepAliveReply> ParseKeepAliveReply(std::span<const std::uint8_t> datagram) {
  if (!IsShortOf(datagram, OpKeepAliveReply)) return std::nullopt;
  // The module type is read as a signed word from bytes 12-15, followed by the nonce and the time
  // word.
  return KeepAliveReply{static_cast<std::int32_t>(ReadLe32(datagram, 12)), ReadLe32(datagram, 16),
                        ReadLe32(datagram, 20)};
}

bool IsBeat(std::span<const std::uint8_t> datagram) { return IsShortOf(datagram, OpBeat); }

// The length must be over 28 and at most 240, the size of ArtNetDev's reply copy.
bool IsNodeReplyLength(std::size_t length) { return length > 28 && length <= kNodeReplySize; }
