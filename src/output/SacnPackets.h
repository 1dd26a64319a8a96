#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "output/ArtNetPackets.h"
#include "output/SacnCid.h"

// E1.31-2016 (streaming ACN): the data packet of one universe and the universe discovery packet.

inline constexpr std::uint16_t kSacnPort = 5568;
inline constexpr std::uint16_t kSacnDiscoveryUniverse = 64214;
inline constexpr std::uint8_t kSacnPriority = 100;
inline constexpr std::uint8_t kStreamTerminated = 0x40;

inline constexpr std::size_t kSacnDataSize = 126 + kPacketChannels;
inline constexpr std::size_t kSacnSequenceAt = 111;
inline constexpr std::size_t kSacnOptionsAt = 112;
inline constexpr std::size_t kSacnDataAt = 126;

using SacnDataPacket = std::array<std::uint8_t, kSacnDataSize>;

// Every field but the sequence number, the options and the channels.
SacnDataPacket MakeSacnData(const SacnCid& cid, std::uint16_t universe);
void FillSacnData(SacnDataPacket& packet, std::uint8_t sequence, std::uint8_t options,
                  std::span<const std::uint8_t, kPacketChannels> channels);
void MarkSacnData(SacnDataPacket& packet, std::uint8_t sequence, std::uint8_t options);
// One page listing the universes in ascending order.
std::vector<std::uint8_t> MakeSacnDiscovery(const SacnCid& cid, std::vector<std::uint16_t> universes);
// 239.255.hi.lo, in host byte order.
std::uint32_t SacnMulticastAddress(std::uint16_t universe);
