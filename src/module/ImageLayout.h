#pragma once

#include <cstddef>
#include <cstdint>

// Where things sit in the module memory image. All offsets count bytes from the image start.
namespace image_layout {

inline constexpr std::size_t kBufferBytes = 8 * 1024 * 1024;
// The module's memory holds 4 MiB.
inline constexpr std::size_t kMaxEnd = 4 * 1024 * 1024 - 1;
inline constexpr std::size_t kBlockBytes = 256;
inline constexpr std::int32_t kBlocksPerEraseUnit = 256;
inline constexpr std::int32_t kEraseReserveBlocks = 5;
inline constexpr std::uint8_t kFormatVersion = 22;

inline constexpr std::size_t kFormatVersionAt = 219;
inline constexpr std::size_t kBlockCountAt = 220;
inline constexpr std::size_t kIdentityAt = 224;
inline constexpr std::size_t kIdentityBytes = 32;

inline constexpr std::size_t kChannels = 1024;
inline constexpr std::size_t kAttributesAt = 256;
inline constexpr std::size_t kDistancesAt = kAttributesAt + kChannels;
inline constexpr std::size_t kSequenceSectionAt = 2560;

inline constexpr std::size_t kMaxSequences = 2032;
inline constexpr std::size_t kSequenceEntryBytes = 7;
inline constexpr std::size_t kGeneratorRecordBytes = 9;

inline constexpr std::size_t kCueDirectoryBytes = 1024;
inline constexpr std::size_t kSlotEntryBytes = 7;
// The cue list's head and offsets fit in front of its items for this many cues only.
inline constexpr std::size_t kMaxCues = 127;
inline constexpr std::size_t kCueListItemsFrom = 512;

inline constexpr std::size_t kZoneBytes = 256;
inline constexpr std::size_t kZoneTableBytes = 4096;
inline constexpr std::size_t kMaxZoneEntries = 127;

inline constexpr std::size_t kMaxPanTiltFixtures = 256;
inline constexpr std::size_t kFixtureNameBytes = 32;

// The header's 4-byte section offsets, in the order the sections follow each other.
enum class Section : std::size_t {
  ChannelAttributes,
  SequenceDirectory,
  CueDirectory,
  CueList,
  ChannelFlags,
  CueNames,
  CueNameDirectory,
  SequenceNames,
  SequenceNameDirectory,
  ZoneSequences,
  ZoneMusicBits,
  ZoneNames,
  ZoneNameDirectory,
  PanTiltFixtures,
};

// Units of 256 blocks the module erases before an image of this many blocks is written.
inline constexpr std::int32_t eraseUnitsFor(std::int32_t blocks) {
  return (blocks + kEraseReserveBlocks + kBlocksPerEraseUnit - 1) / kBlocksPerEraseUnit;
}

inline constexpr std::size_t headerOffsetAt(Section section) { return 4 * static_cast<std::size_t>(section); }

}  // namespace image_layout
