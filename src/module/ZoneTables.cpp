/*
 * Checks and writes the two zone tables of a module image. Each zone has a fixed slot in the table
 * of sequence indices and the same slot in the music bits table, which starts one table length
 * further on.
 */
#include "module/ZoneTables.h"

#include <algorithm>

#include "module/ImageLayout.h"

namespace {

using namespace image_layout;

constexpr std::uint16_t kEndOfZone = 0xFFFF;

}  // namespace

ImageLimit zoneListsLimit(const std::array<ModuleZoneList, kZones>& zones) {
  const bool fits = std::all_of(zones.begin(), zones.end(),
                                [](const ModuleZoneList& zone) { return zone.sequences.size() <= kMaxZoneEntries; });
  return fits ? ImageLimit::None : ImageLimit::TooManySequences;
}

// Seeks to each zone's slot, so a zone that fills only part of its slot leaves the rest of that
// slot as it was.
std::uint32_t writeZoneTables(ImageWriter& out, const std::array<ModuleZoneList, kZones>& zones) {
  const std::size_t sequences = out.Position();
  const std::size_t musicBits = sequences + kZoneTableBytes;
  for (std::size_t z = 0; z < kZones; ++z) {
    const ModuleZoneList& zone = zones[z];
    out.Seek(sequences + z * kZoneBytes);
    for (const std::int32_t index : zone.sequences) out.U16(static_cast<std::uint16_t>(index));
    out.U16(kEndOfZone);
    out.Seek(musicBits + z * kZoneBytes);
    // Widening through int16_t sign-extends, so a bit value of -1 is written as 0xFFFF.
    for (const std::int8_t bits : zone.musicBits) out.U16(static_cast<std::uint16_t>(std::int16_t{bits}));
  }
  // Leaves the position just past the music bits table.
  out.Seek(musicBits + kZoneTableBytes);
  return imageOffset(musicBits);
}
