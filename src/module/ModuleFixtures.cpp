/*
 * Writes the fixture-derived parts of the module image from the installation: the coarse/fine
 * attribute and distance tables in the fixed area, one flag byte per channel, and a count-prefixed
 * list of pan/tilt fixtures. channelIndex turns a fixture's one-based channel into a zero-based
 * absolute index, and pairs outside the channel space are skipped. writeChannelPairs writes
 * through PutAt at fixed table offsets. The other two writers write at the writer's current
 * position, so the caller must place the writer before calling them.
 */
#include "module/ModuleFixtures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "module/ImageLayout.h"
#include "module/ImageText.h"
#include "playback/engine/IntensityMap.h"

namespace {

using namespace image_layout;

constexpr std::uint8_t kCoarseBelowFine = 0xC0;
constexpr std::uint8_t kFineAboveCoarse = 0x00;
constexpr std::uint8_t kCoarseAboveFine = 0x40;
constexpr std::uint8_t kFineBelowCoarse = 0x80;
constexpr std::uint8_t kBlackoutFlag = 0x80;
constexpr std::uint8_t kIntensityFlag = 0x01;

// Both start and channel are one-based, hence the two subtractions: start 10 and channel 3 give
// index 11. The 64-bit result keeps out-of-range values representable for inSpace.
std::int64_t channelIndex(const LuClubDevice& fixture, std::int32_t channel) {
  return std::int64_t{fixture.start} - 1 + channel - 1;
}

bool inSpace(std::int64_t channel) { return channel >= 0 && channel < static_cast<std::int64_t>(kChannels); }

// Pairs with a half outside the channel space, or with both halves on one channel, keep the preset
// values. The attribute bytes depend on which half has the lower index. The distance goes on both
// halves and is capped at 255: coarse 300 and fine 10 give 290, stored as 255.
void writePair(ImageWriter& out, std::int64_t coarse, std::int64_t fine) {
  if (!inSpace(coarse) || !inSpace(fine) || coarse == fine) return;
  const auto at = [](std::size_t table, std::int64_t channel) { return table + static_cast<std::size_t>(channel); };
  out.PutAt(at(kAttributesAt, coarse), coarse < fine ? kCoarseBelowFine : kCoarseAboveFine);
  out.PutAt(at(kAttributesAt, fine), coarse < fine ? kFineAboveCoarse : kFineBelowCoarse);
  const auto distance = static_cast<std::uint8_t>(std::min<std::int64_t>(std::llabs(coarse - fine), 255));
  out.PutAt(at(kDistancesAt, coarse), distance);
  out.PutAt(at(kDistancesAt, fine), distance);
}

}  // namespace

void writeChannelPairs(ImageWriter& out, const LuClub& club) {
  // Every channel is preset to kCoarseBelowFine before the pairs overwrite their own, so unpaired
  // channels carry that value. Only the attribute table is preset here.
  for (std::size_t channel = 0; channel < kChannels; ++channel) out.PutAt(kAttributesAt + channel, kCoarseBelowFine);
  for (const auto& fixture : club.fixtures) {
    const LuPanTilt& panTilt = LuClub::typeOf(*fixture).panTilt;
    // Eight-bit pan/tilt has no fine half, so only active 16-bit fixtures get pairs.
    if (!panTilt.active || panTilt.eightBit) continue;
    writePair(out, channelIndex(*fixture, panTilt.panCoarse), channelIndex(*fixture, panTilt.panFine));
    writePair(out, channelIndex(*fixture, panTilt.tiltCoarse), channelIndex(*fixture, panTilt.tiltFine));
  }
}

void writeChannelFlags(ImageWriter& out, const LuClub& club) {
  // rebuildBlackout runs on a copy, so the caller's club is left as it is. at() throws
  // std::out_of_range if a blackout channel falls outside the table.
  LuClub current = club;
  current.rebuildBlackout();
  std::array<std::uint8_t, kChannels> flags{};
  for (const BlacOutPair& pair : current.blackout) flags.at(static_cast<std::size_t>(pair.channel)) |= kBlackoutFlag;
  const IntensityMap intensity = intensityChannelMap(club);
  for (std::size_t channel = 0; channel < kChannels; ++channel) {
    if (intensity.channels[channel]) flags[channel] |= kIntensityFlag;
    out.U8(flags[channel]);
  }
}

void writePanTiltFixtures(ImageWriter& out, const LuClub& club) {
  std::vector<const LuClubDevice*> listed;
  // Only the first kMaxPanTiltFixtures active fixtures are kept, and the count written is the
  // number kept.
  for (const auto& fixture : club.fixtures)
    if (LuClub::typeOf(*fixture).panTilt.active && listed.size() < kMaxPanTiltFixtures) listed.push_back(fixture.get());
  out.U16(static_cast<std::uint16_t>(listed.size()));
  for (const LuClubDevice* fixture : listed) {
    const LuPanTilt& panTilt = LuClub::typeOf(*fixture).panTilt;
    writeFixedText(out, fixture->name, kFixtureNameBytes);
    // Coarse channels are written as zero-based absolute indices.
    out.U16(static_cast<std::uint16_t>(channelIndex(*fixture, panTilt.panCoarse)));
    out.U16(static_cast<std::uint16_t>(channelIndex(*fixture, panTilt.tiltCoarse)));
  }
}
