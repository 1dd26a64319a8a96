/*
 * Builds and recognizes Art-Net 4 packets. Each packet starts with the 8-byte identifier, then the
 * opcode low byte first, then the protocol version high byte first. An ArtDmx header is built once
 * per universe, and FillArtDmx then writes only the sequence and the channel data into it.
 */
#include "output/ArtNet4Packets.h"

#include <algorithm>

namespace {

constexpr std::array<std::uint8_t, 8> kIdentifier = {'A', 'r', 't', '-', 'N', 'e', 't', 0};
// The identifier plus the opcode, which is all IsArtNetPacket inspects.
constexpr std::size_t kHeaderSize = 10;

template <std::size_t N>
void writeHeader(std::array<std::uint8_t, N>& packet, std::uint16_t opcode) {
  std::copy(kIdentifier.begin(), kIdentifier.end(), packet.begin());
  // The opcode goes low byte first, while the protocol version and the data length go high byte
  // first.
  packet[8] = static_cast<std::uint8_t>(opcode & 0xFF);
  packet[9] = static_cast<std::uint8_t>(opcode >> 8);
  packet[10] = static_cast<std::uint8_t>(kArtNetProtocol >> 8);
  packet[11] = static_cast<std::uint8_t>(kArtNetProtocol & 0xFF);
}

}  // namespace

ArtDmxPacket MakeArtDmx(std::uint16_t portAddress, std::uint8_t physical) {
  ArtDmxPacket packet{};
  writeHeader(packet, kArtDmxOpcode);
  packet[13] = physical;
  packet[14] = static_cast<std::uint8_t>(portAddress & 0xFF);
  // Only 15 bits of the port address are kept, matching kLastPortAddress: 0x1234 gives 0x34, then
  // 0x12.
  packet[15] = static_cast<std::uint8_t>((portAddress >> 8) & 0x7F);
  packet[16] = static_cast<std::uint8_t>(kPacketChannels >> 8);
  packet[17] = static_cast<std::uint8_t>(kPacketChannels & 0xFF);
  return packet;
}

std::uint8_t NextArtDmxSequence(std::uint8_t sequence) {
  // After 255 the count goes to 1, never to 0.
  return sequence == 255 ? std::uint8_t{1} : static_cast<std::uint8_t>(sequence + 1);
}

void FillArtDmx(ArtDmxPacket& packet, std::uint8_t sequence, std::span<const std::uint8_t, kPacketChannels> channels) {
  packet[kArtDmxSequenceAt] = sequence;
  std::copy(channels.begin(), channels.end(), packet.begin() + kArtDmxDataAt);
}

// Flags 0 and DiagPriority 0x10 (low): reply once, send no diagnostics; the targeted-mode
// fields stay zero.
ArtPollPacket MakeArtPoll() {
  ArtPollPacket packet{};
  writeHeader(packet, kArtPollOpcode);
  packet[13] = 0x10;
  return packet;
}

bool IsArtNetPacket(std::span<const std::uint8_t> datagram, std::uint16_t opcode) {
  // The protocol version is not checked, so older nodes' replies pass too.
  return datagram.size() >= kHeaderSize && std::equal(kIdentifier.begin(), kIdentifier.end(), datagram.begin()) &&
         datagram[8] == (opcode & 0xFF) && datagram[9] == (opcode >> 8);
}
