#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "output/ArtNetPackets.h"

// Art-Net 4 as nodes of every make speak it, on the same port as the module's own protocol but
// with the identifier "Art-Net" and the standard opcodes.

inline constexpr std::uint16_t kArtNetProtocol = 14;
inline constexpr std::uint16_t kArtPollOpcode = 0x2000;
inline constexpr std::uint16_t kArtPollReplyOpcode = 0x2100;
inline constexpr std::uint16_t kArtDmxOpcode = 0x5000;
inline constexpr std::uint16_t kLastPortAddress = 0x7FFF;

inline constexpr std::size_t kArtDmxSize = 18 + kPacketChannels;
inline constexpr std::size_t kArtDmxSequenceAt = 12;
inline constexpr std::size_t kArtDmxDataAt = 18;
inline constexpr std::size_t kArtPollSize = 22;

// ArtPollReply fields that a node list reads. Nodes older than Art-Net 3 end their reply after
// the MAC address, at 207 bytes; anything shorter is not a whole reply.
inline constexpr std::size_t kArtPollReplyMinimum = 207;
inline constexpr std::size_t kReplyAddressAt = 10;
inline constexpr std::size_t kReplyNetSwitchAt = 18;
inline constexpr std::size_t kReplySubSwitchAt = 19;
inline constexpr std::size_t kReplyShortNameAt = 26;
inline constexpr std::size_t kReplyShortNameSize = 18;
inline constexpr std::size_t kReplyNumPortsAt = 172;
inline constexpr std::size_t kReplyPortTypesAt = 174;
inline constexpr std::size_t kReplySwOutAt = 190;
inline constexpr std::size_t kReplyBindIndexAt = 211;
inline constexpr std::size_t kReplyPorts = 4;
inline constexpr std::uint8_t kPortOutputs = 0x80;

using ArtDmxPacket = std::array<std::uint8_t, kArtDmxSize>;
using ArtPollPacket = std::array<std::uint8_t, kArtPollSize>;

// The header of one universe's packets; Physical names the program's universe, 0 or 1.
ArtDmxPacket MakeArtDmx(std::uint16_t portAddress, std::uint8_t physical);
// 1 to 255 and round again: 0 would tell the node that sequencing is off.
std::uint8_t NextArtDmxSequence(std::uint8_t sequence);
void FillArtDmx(ArtDmxPacket& packet, std::uint8_t sequence, std::span<const std::uint8_t, kPacketChannels> channels);
// A plain poll: answer this once, no diagnostics, not targeted.
ArtPollPacket MakeArtPoll();
// Whether the datagram starts with the Art-Net identifier and this opcode.
bool IsArtNetPacket(std::span<const std::uint8_t> datagram, std::uint16_t opcode);
