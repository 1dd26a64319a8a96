/*
 * Marks, for every fixture, its intensity channel and the dimmer entries flagged as intensity;
 * Mark ignores positions outside the DMX image.
 */
#include "playback/engine/IntensityMap.h"

#include "installation/Club.h"

IntensityMap intensityChannelMap(const LuClub& club) {
  IntensityMap map;
  for (const auto& fixture : club.fixtures) {
    const LuDevice& type = LuClub::typeOf(*fixture);
    // E.g. start 10 and device channel 3 mark image index 11.
    const std::int64_t base = std::int64_t{fixture->start} - 2;
    for (const LuDimm& entry : type.dimmers.entries)
      if (entry.intensity) map.Mark(base + entry.channel);
    if (type.intensity.active) map.Mark(base + type.intensity.channel);
  }
  return map;
}
