/*
 * Builds E1.31 packets in byte buffers, with multi-byte fields big-endian. writeCommonLayers fills
 * what data and discovery packets share: the preamble, the identifier, the root layer, the CID,
 * the framing vector and the source name. MakeSacnData adds the data framing and DMP fields,
 * leaving sequence, options and channels at zero for FillSacnData and MarkSacnData to write on
 * each tick. Each PDU length comes from the buffer size, so a buffer must be sized before its
 * layers are written.
 */
#include "output/SacnPackets.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::array<std::uint8_t, 12> kAcnIdentifier = {'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};
constexpr std::string_view kSourceName = "Lumetra";
constexpr std::size_t kSourceNameSize = 64;

constexpr std::uint32_t kVectorRootData = 0x04;
constexpr std::uint32_t kVectorRootExtended = 0x08;
constexpr std::uint32_t kVectorFramingData = 0x02;
constexpr std::uint32_t kVectorFramingDiscovery = 0x02;
constexpr std::uint32_t kVectorDiscoveryList = 0x01;
constexpr std::uint8_t kVectorDmpSetProperty = 0x02;
constexpr std::uint8_t kDmpAddressAndDataType = 0xA1;

// Offsets every E1.31 packet shares.
constexpr std::size_t kRootLayerAt = 16;
constexpr std::size_t kFramingLayerAt = 38;
constexpr std::size_t kSourceNameAt = 44;
constexpr std::size_t kDataDmpLayerAt = 115;
constexpr std::size_t kDiscoveryLayerAt = 112;
constexpr std::size_t kDiscoveryListAt = 120;

void put16(std::span<std::uint8_t> packet, std::size_t at, std::uint16_t value) {
  packet[at] = static_cast<std::uint8_t>(value >> 8);
  packet[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

void put32(std::span<std::uint8_t> packet, std::size_t at, std::uint32_t value) {
  put16(packet, at, static_cast<std::uint16_t>(value >> 16));
  put16(packet, at + 2, static_cast<std::uint16_t>(value & 0xFFFF));
}

// A PDU's flags (0x7) and its length from its start to the end of the packet.
void putFlagsAndLength(std::span<std::uint8_t> packet, std::size_t at) {
  // Example: a discovery packet listing two universes is 124 bytes long. The root layer at 16 gets
  // length 108, the framing layer at 38 gets 86, and the discovery layer at 112 gets 12. The
  // length must stay below 0x1000 so that it does not spill into the flags.
  put16(packet, at, static_cast<std::uint16_t>(0x7000 | (packet.size() - at)));
}

// The root layer, the framing layer's length and vector, and the source name.
void writeCommonLayers(std::span<std::uint8_t> packet, const SacnCid& cid, std::uint32_t rootVector,
                       std::uint32_t framingVector) {
  // Preamble size 16 and post-amble size 0, followed by the 12-byte identifier at 4.
  put16(packet, 0, 0x0010);
  put16(packet, 2, 0x0000);
  std::copy(kAcnIdentifier.begin(), kAcnIdentifier.end(), packet.begin() + 4);
  putFlagsAndLength(packet, kRootLayerAt);
  // The root vector takes 18-21 and the CID 22-37; the framing vector then sits at 40-43.
  put32(packet, 18, rootVector);
  std::copy(cid.begin(), cid.end(), packet.begin() + 22);
  putFlagsAndLength(packet, kFramingLayerAt);
  put32(packet, 40, framingVector);
  // Zeroing first keeps the name NUL-padded to its full 64 bytes, 44-107.
  std::fill_n(packet.begin() + kSourceNameAt, kSourceNameSize, 0);
  std::copy(kSourceName.begin(), kSourceName.end(), packet.begin() + kSourceNameAt);
}

}  // namespace

SacnDataPacket MakeSacnData(const SacnCid& cid, std::uint16_t universe) {
  SacnDataPacket packet{};
  writeCommonLayers(packet, cid, kVectorRootData, kVectorFramingData);
  // Data framing: priority at 108, synchronization address at 109-110, sequence at 111, options at
  // 112 and universe at 113-114. The DMP layer starts at 115.
  packet[108] = kSacnPriority;
  put16(packet, 109, 0);  // no synchronization universe
  put16(packet, 113, universe);
  putFlagsAndLength(packet, kDataDmpLayerAt);
  packet[117] = kVectorDmpSetProperty;
  packet[118] = kDmpAddressAndDataType;
  // First address 0, increment 1, and a count of the start code plus every channel, so the start
  // code at 125 and the channels from 126 form one run.
  put16(packet, 119, 0);
  put16(packet, 121, 1);
  put16(packet, 123, static_cast<std::uint16_t>(1 + kPacketChannels));
  packet[125] = 0;  // start code of dimmer data
  return packet;
}

void MarkSacnData(SacnDataPacket& packet, std::uint8_t sequence, std::uint8_t options) {
  packet[kSacnSequenceAt] = sequence;
  packet[kSacnOptionsAt] = options;
}

void FillSacnData(SacnDataPacket& packet, std::uint8_t sequence, std::uint8_t options,
                  std::span<const std::uint8_t, kPacketChannels> channels) {
  MarkSacnData(packet, sequence, options);
  std::copy(channels.begin(), channels.end(), packet.begin() + kSacnDataAt);
}

std::vector<std::uint8_t> MakeSacnDiscovery(const SacnCid& cid, std::vector<std::uint16_t> universes) {
  std::sort(universes.begin(), universes.end());
  // 120 fixed bytes plus two per universe, all zeroed so that the reserved framing bytes 108-111
  // stay 0.
  std::vector<std::uint8_t> packet(kDiscoveryListAt + 2 * universes.size(), 0);
  writeCommonLayers(packet, cid, kVectorRootExtended, kVectorFramingDiscovery);
  putFlagsAndLength(packet, kDiscoveryLayerAt);
  put32(packet, 114, kVectorDiscoveryList);
  packet[118] = 0;  // page
  packet[119] = 0;  // last page
  for (std::size_t i = 0; i < universes.size(); ++i) put16(packet, kDiscoveryListAt + 2 * i, universes[i]);
  return packet;
}

std::uint32_t SacnMulticastAddress(std::uint16_t universe) { return 0xEFFF0000u | universe; }
